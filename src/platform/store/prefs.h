#pragma once
// The preference store: integer, float and string values by key, each write durable at once.
// A missing key reads as 0 or the empty string. A bad file never stops the game.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace eg {

class Prefs {
 public:
  using Value = std::variant<int, float, std::string>;

  // Opens (or creates) the store in folder dir; recovers from a missing, truncated or corrupt file.
  explicit Prefs(std::filesystem::path dir);
  // An in-memory store that never touches the disk (tests of behaviours).
  Prefs();

  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  bool hasKey(const std::string& key) const;

  // Each returns false (and logs) when the write did not reach the disk; memory keeps the value.
  // A value JSON cannot hold (non-finite float, text or key not UTF-8) is refused: false, logged,
  // and not stored.
  bool setInt(const std::string& key, int v);
  bool setFloat(const std::string& key, float v);
  bool setString(const std::string& key, const std::string& v);
  bool deleteKey(const std::string& key);

  const std::map<std::string, Value>& values() const { return values_; }

  // Saved games moved by the player: a copy of the store written to a file of their choice, and
  // such a file read back as the store reads its own (whole or not at all; false with the
  // reason), then put in place of every value at once.
  bool exportTo(const std::filesystem::path& file, std::string& problem) const;
  static bool readExport(const std::filesystem::path& file, std::map<std::string, Value>& out, std::string& problem);
  bool replaceAll(std::map<std::string, Value> values);
  nlohmann::json toJson() const;
  const std::filesystem::path& file() const { return file_; }
  // Whether file is one of the store's own files in folder dir (the store, its last good copy,
  // its half-written or damaged one), however the path is spelled: nothing else may write there.
  static bool isStoreFile(const std::filesystem::path& dir, const std::filesystem::path& file);

 private:
  static bool acceptable(const std::string& key, const std::string* text);
  bool save();
  std::filesystem::path dir_, file_;
  std::map<std::string, Value> values_;
  bool persistent_ = false;
  bool mainGood_ = false;  // whether the file on disk may become the last good copy
};

}  // namespace eg
