/*
 * Builds an ordered list of folders, probes each for settings.json, and turns a failed search into
 * a message naming the folders tried.
 */
#include "app/asset_folder.h"

#include <SDL.h>

#include <cstdlib>
#include <system_error>

namespace eg {

namespace fs = std::filesystem;

std::vector<fs::path> assetCandidates(const fs::path& binaryDir, const char* fromEnvironment) {
  std::vector<fs::path> out;
  if (!binaryDir.empty()) {
    out.push_back(binaryDir / "assets");
    // Folds the ".." as text, without touching the disk: /opt/bin gives /opt/share/earthguard.
    out.push_back((binaryDir / ".." / "share" / "earthguard").lexically_normal());
  }
  // An empty value is skipped too, as an empty path would probe the working directory.
  if (fromEnvironment && *fromEnvironment) out.emplace_back(fromEnvironment);
  return out;
}

AssetSearch findAssets(const std::vector<fs::path>& candidates) {
  AssetSearch s;
  for (const fs::path& dir : candidates) {
    s.tried.push_back(dir);
    std::error_code ec;
    // With an error code, an unreadable folder counts as a miss instead of throwing.
    if (fs::is_regular_file(dir / "settings.json", ec)) {
      s.found = dir;
      break;
    }
  }
  return s;
}

AssetSearch findAssets() {
  fs::path binaryDir;
  // On null, binaryDir stays empty and only the environment's folder is tried.
  if (char* base = SDL_GetBasePath()) {
    binaryDir = base;
    SDL_free(base);
  }
  return findAssets(assetCandidates(binaryDir, std::getenv("EARTHGUARD_ASSETS")));
}

std::string missingAssetsMessage(const AssetSearch& search) {
  std::string m = "cannot find the game's data (a folder with settings.json); looked in:";
  for (auto& dir : search.tried) m += "\n  " + dir.string();
  if (search.tried.empty()) m += " nowhere (the binary's folder is unknown)";
  m += "\nset EARTHGUARD_ASSETS to the folder that holds it";
  return m;
}

}  // namespace eg
