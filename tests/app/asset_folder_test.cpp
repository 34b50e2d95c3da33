// Where the binary looks for the game's data: beside itself, then an install's share folder, then
// EARTHGUARD_ASSETS; and what it says when none holds it.
#include "app/asset_folder.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

struct Layout {
  const char* name;
  bool build, install, environment;
  const char* expected;   // "build", "install", "env" or "" (none)
};

TEST(AssetFolder, TakesTheFirstFolderThatHoldsTheGame) {
  const Layout layouts[] = {
      {"a build folder wins over everything", true, true, true, "build"},
      {"an install wins over the environment", false, true, true, "install"},
      {"the environment when nothing else", false, false, true, "env"},
      {"nothing anywhere", false, false, false, ""},
  };
  for (const Layout& l : layouts) {
    test::TempDir dir("assets");
    const fs::path bin = dir / "prefix" / "games";
    const fs::path build = bin / "assets", install = dir / "prefix" / "share" / "earthguard", env = dir / "mine";
    fs::create_directories(bin);
    for (auto [wanted, folder] : {std::pair{l.build, build}, {l.install, install}, {l.environment, env}}) {
      fs::create_directories(folder);
      if (wanted) dir.write(fs::relative(folder / "settings.json", dir.path()), "{}");
    }
    const AssetSearch s = findAssets(assetCandidates(bin, env.c_str()));
    const std::string want = l.expected;
    const fs::path expected = want == "build" ? build : want == "install" ? install : want == "env" ? env : fs::path();
    EXPECT_EQ(s.found, expected) << l.name;
    ASSERT_EQ(s.tried.size(), want.empty() ? 3u : want == "build" ? 1u : want == "install" ? 2u : 3u) << l.name;
    if (want.empty()) {
      const std::string m = missingAssetsMessage(s);
      for (const fs::path& p : {build, install, env}) EXPECT_NE(m.find(p.string()), std::string::npos) << m;
      EXPECT_NE(m.find("EARTHGUARD_ASSETS"), std::string::npos) << m;
    }
  }
}

TEST(AssetFolder, AnEmptyEnvironmentIsNoCandidate) {
  EXPECT_EQ(assetCandidates("/opt/eg/games", "").size(), 2u);
  EXPECT_EQ(assetCandidates("/opt/eg/games", nullptr).size(), 2u);
  // SDL gives the binary's folder with a trailing slash.
  EXPECT_EQ(assetCandidates("/opt/eg/games/", nullptr)[1], fs::path("/opt/eg/share/earthguard"));
}

}  // namespace
}  // namespace eg
