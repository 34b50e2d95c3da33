#pragma once
// The player's language: the string table that "GameLanguage" names. Most texts fall back to the
// fallback table (English) for any other value, the empty string included; the intro and the
// final captions show nothing new for a value that names no table. Read at the moment a text is
// set, never kept across scenes.
#include <string>
#include <string_view>

namespace eg {

class Game;
class Sprite;
struct StringTable;

// The table "GameLanguage" names, else the fallback table; null when there are no tables.
const StringTable* playersTable(Game& game);
// The text of a key in the player's language; a key no table has reads as itself.
std::string localText(Game& game, std::string_view key);
// The same with "{0}" filled in.
std::string localText(Game& game, std::string_view key, std::string_view value);
// Only when "GameLanguage" names a table; else null (the text is left as it was).
const std::string* textInChosenLanguage(Game& game, std::string_view key);
// The language a first start stores: the first of the system's preferred languages that has a
// table, else the fallback table's (English).
std::string firstStartLanguage(Game& game);
// A sprite with a keyed caption in the player's language; any other sprite as it is.
const Sprite* inPlayersLanguage(Game& game, const Sprite* sprite);

}  // namespace eg
