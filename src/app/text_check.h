#pragma once
// The string tables against the scenes and code that show them: a key missing from a language, a
// key nobody shows, a key shown but in no table, and a text that does not fit its box at the
// reference size (1920x1080), measured with the game's font in every language.
#include <string>
#include <vector>

namespace eg {

class Game;

void checkTexts(Game& game, std::vector<std::string>& problems);

}  // namespace eg
