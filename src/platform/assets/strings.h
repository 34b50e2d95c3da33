#pragma once
// String tables: assets/strings/*.json, one per language (comments allowed):
//   {"language": "English",          // the name a game stores to choose it
//    "locales": ["en"],              // system locale languages that pick it on a first start
//    "fallback": true,               // at most one table: shown for a language with no table
//    "texts": {"menu.play": "PLAY", "hud.scored": "YOU SCORED {0} POINTS"}}
// Keys, not sentences, live in scenes and code; "{0}" in a text is where a value goes.
// Parsed once, on first use; a broken file is reported (errors) and left out.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eg {

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct StringTable {
  std::string file;                  // "strings/en.json", for messages
  std::string language;
  std::vector<std::string> locales;  // lower-case language codes ("en", "pt-br")
  bool fallback = false;
  std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> texts;

  // The text of a key, or null when this table lacks it.
  const std::string* find(std::string_view key) const;
};

class StringTables {
 public:
  // Tables in file-name order; the fallback table first when one is marked.
  const std::vector<StringTable>& tables() const { return tables_; }
  // The table whose language is exactly this name, or null.
  const StringTable* table(std::string_view language) const;
  // The table marked fallback, else the first; null when there are none.
  const StringTable* fallback() const { return tables_.empty() ? nullptr : &tables_.front(); }
  // The table for a language name: its own, else the fallback.
  const StringTable* tableOrFallback(std::string_view language) const;
  // The first table one of these locales ("ru_RU", "en-US", "pt") names, in the order given
  // (the user's preference); null when none matches.
  const StringTable* forLocales(const std::vector<std::string>& locales) const;
  const std::vector<std::string>& errors() const { return errors_; }

  void load(const std::string& folder);   // the assets' strings/ folder

 private:
  std::vector<StringTable> tables_;
  std::vector<std::string> errors_;      // "strings/xx.json: /json/path: message"
};

// "{0}" replaced by value (every occurrence).
std::string fillText(std::string_view pattern, std::string_view value);

}  // namespace eg
