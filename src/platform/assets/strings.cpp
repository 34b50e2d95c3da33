/*
 * Loads one string table per JSON file and picks a table by language name or system locale. load()
 * rebuilds the list in file-name order, then moves the marked fallback to the front, where
 * fallback() expects it. The lookups are linear scans returning pointers into that list, so a
 * second load() invalidates them. Problems are collected as messages and don't stop the other
 * files from loading.
 */
#include "platform/assets/strings.h"

#include <algorithm>
#include <filesystem>

#include "platform/assets/json_file.h"

namespace eg {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string* StringTable::find(std::string_view key) const {
  auto it = texts.find(key);
  return it == texts.end() ? nullptr : &it->second;
}

const StringTable* StringTables::table(std::string_view language) const {
  for (auto& t : tables_)
    if (t.language == language) return &t;
  return nullptr;
}

const StringTable* StringTables::tableOrFallback(std::string_view language) const {
  const StringTable* t = table(language);
  return t ? t : fallback();
}

namespace {

// "ru_RU" and "RU-ru" both read "ru-ru".
std::string normalLocale(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '_') c = '-';
    else if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return out;
}

}  // namespace

const StringTable* StringTables::forLocales(const std::vector<std::string>& locales) const {
  for (const std::string& l : locales) {
    const std::string full = normalLocale(l);
    // Without a '-' find gives npos and substr keeps the whole string, so "en" stays "en" while
    // "pt-br" gives "pt".
    const std::string lang = full.substr(0, full.find('-'));
    // A table naming the whole locale wins over one naming its language only.
    for (auto& t : tables_)
      if (std::find(t.locales.begin(), t.locales.end(), full) != t.locales.end()) return &t;
    // Tried before the next locale: for "pt-BR", then "en", a "pt" table beats an "en" one.
    for (auto& t : tables_)
      if (std::find(t.locales.begin(), t.locales.end(), lang) != t.locales.end()) return &t;
  }
  return nullptr;
}

void StringTables::load(const std::string& folder) {
  tables_.clear();
  errors_.clear();
  std::error_code ec;
  // A missing folder leaves no tables and no errors, and fallback() then returns null.
  if (!fs::is_directory(folder, ec)) return;
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting makes it repeatable which file wins a duplicate
  // language, a shared locale or a second fallback mark.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    StringTable t;
    t.file = "strings/" + f.filename().string();
    auto error = [&](const std::string& path, const std::string& msg) { errors_.push_back(t.file + ": " + path + ": " + msg); };
    std::string err;
    json doc = readJsonFile(f, err);
    // err is empty when the file parsed but its top level is, say, an array.
    if (!doc.is_object()) { error("/", err.empty() ? "expected an object" : err); continue; }
    for (auto& [k, v] : doc.items())
      if (k != "language" && k != "locales" && k != "fallback" && k != "texts") error("/" + k, "unknown key");
    auto lang = doc.find("language");
    if (lang == doc.end() || !lang->is_string() || lang->get<std::string>().empty()) {
      error("/language", "expected the language's name, as the game stores it");
      continue;
    }
    t.language = lang->get<std::string>();
    // Only tables already accepted count, so a file rejected earlier doesn't reserve its language.
    if (table(t.language)) { error("/language", "\"" + t.language + "\" has a table already"); continue; }
    if (auto l = doc.find("locales"); l != doc.end()) {
      if (!l->is_array()) error("/locales", "expected a list of locale codes");
      else
        for (auto& c : *l) {
          if (c.is_string() && !c.get<std::string>().empty()) t.locales.push_back(normalLocale(c.get<std::string>()));
          else error("/locales", "expected locale codes such as \"en\" or \"pt-br\"");
        }
    }
    if (auto fb = doc.find("fallback"); fb != doc.end()) {
      if (fb->is_boolean()) t.fallback = fb->get<bool>();
      else error("/fallback", "expected true or false");
    }
    auto texts = doc.find("texts");
    // Without texts the whole table is dropped, whereas a bad locale, fallback or single text
    // costs just that entry.
    if (texts == doc.end() || !texts->is_object()) { error("/texts", "expected {\"key\": \"text\", ...}"); continue; }
    for (auto& [k, v] : texts->items()) {
      if (v.is_string()) t.texts.emplace(k, v.get<std::string>());
      else error("/texts/" + k, "expected a string");
    }
    tables_.push_back(std::move(t));
  }
  // The fallback goes first; two marked is a fault, the first of them keeps the mark.
  auto fb = std::find_if(tables_.begin(), tables_.end(), [](const StringTable& t) { return t.fallback; });
  if (fb != tables_.end()) {
    for (auto it = fb + 1; it != tables_.end(); ++it)
      if (it->fallback) {
        errors_.push_back(it->file + ": /fallback: only one table can be the fallback (" + fb->file + " is)");
        it->fallback = false;
      }
    // Rotating keeps the others in order: de, en, ru with en marked becomes en, de, ru.
    std::rotate(tables_.begin(), fb, fb + 1);
  }
}

std::string fillText(std::string_view pattern, std::string_view value) {
  std::string out;
  out.reserve(pattern.size() + value.size());
  for (size_t i = 0; i < pattern.size();) {
    // compare shortens its range at the pattern's end, so a trailing "{0" is copied as it is. The
    // inserted value isn't scanned again, so a "{0}" inside it stays.
    if (pattern.compare(i, 3, "{0}") == 0) {
      out += value;
      i += 3;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

}  // namespace eg
