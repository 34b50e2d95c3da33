#pragma once
// Parsing JSON from files the game does not control. Every failure is an error text, never an
// exception: bad syntax, a number no double holds (1e999), nesting deep enough to exhaust the
// stack when the value is copied or walked, or a file that is not a small regular file.
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eg {

// Deeper than any scene or template needs: an object with children is two levels per object.
constexpr int kMaxJsonDepth = 100;

// Null json with the reason in error on failure. Comments are allowed in asset files only.
nlohmann::json parseJsonText(std::string_view text, std::string& error, bool allowComments = true);
nlohmann::json readJsonFile(const std::filesystem::path& file, std::string& error);

}  // namespace eg
