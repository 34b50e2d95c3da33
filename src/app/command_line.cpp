/*
 * Turns the process arguments into one run and an exit code. Behaviour registration and the
 * write-error handling come before parsing; help and version return before assets are looked for,
 * and the assets folder is settled before the asset check or the game uses o.config.
 */
#include "app/command_line.h"

#include <cstdio>

#include "app/asset_checker.h"
#include "app/asset_folder.h"
#include "app/game_run.h"
#include "app/options.h"
#include "app/game_registry.h"
#include "app/version.h"
#include "platform/assets/file_write.h"
#include "platform/base/log.h"

namespace eg {

int runCommandLine(int argc, const char* const* argv) {
  useGameBehaviours();
  reportFileSizeLimitAsWriteError();
  Options o;
  std::string error;
  if (!parseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "earthguard: %s\n%s", error.c_str(), usageText().c_str());
    return 2;
  }
  if (o.help) {
    std::fputs(helpText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("%s\n", versionText().c_str());
    return 0;
  }
  setVerboseLog(o.verbose);
  // A folder already in the options skips the search. A search that finds nothing ends with 1, not
  // the 2 kept for bad arguments.
  if (o.config.assetsDir.empty()) {
    AssetSearch where = findAssets();
    if (where.found.empty()) {
      std::fprintf(stderr, "earthguard: %s\n", missingAssetsMessage(where).c_str());
      return 1;
    }
    o.config.assetsDir = where.found;
  }
  if (o.checkAssets) {
    AssetReport r = checkAssets(o.config);
    for (auto& p : r.problems) std::printf("%s\n", p.c_str());
    std::printf("%s\n", r.summary().c_str());
    return r.problems.empty() ? 0 : 1;
  }
  return runGame(o);
}

}  // namespace eg
