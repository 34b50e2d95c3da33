#pragma once
// The language rule of most texts: Russian only when "GameLanguage" is exactly "Russian", English
// for every other value (the empty string included). Read at the moment a text is set.

namespace eg {

class Game;

bool isRussian(Game& game);

}  // namespace eg
