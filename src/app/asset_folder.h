#pragma once
// Where the game's data is: next to the binary (a build folder), in ../share/earthguard beside it
// (an install), or where EARTHGUARD_ASSETS points, in that order.
#include <filesystem>
#include <string>
#include <vector>

namespace eg {

struct AssetSearch {
  std::filesystem::path found;                 // empty when no folder holds the game's data
  std::vector<std::filesystem::path> tried;    // every folder looked at, in order
};

// The candidates for a binary in binaryDir with the given EARTHGUARD_ASSETS (may be null).
std::vector<std::filesystem::path> assetCandidates(const std::filesystem::path& binaryDir, const char* fromEnvironment);
// The first candidate that holds settings.json.
AssetSearch findAssets(const std::vector<std::filesystem::path>& candidates);
// For this process: its binary's folder and its environment.
AssetSearch findAssets();
// What to tell a player when nothing was found.
std::string missingAssetsMessage(const AssetSearch& search);

}  // namespace eg
