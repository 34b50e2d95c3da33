// The asset checker lists every problem of a broken asset folder, each with file and path.
#include <gtest/gtest.h>

#include "app/asset_checker.h"
#include "app_test_support.h"

namespace eg {
namespace {

TEST(AssetChecker, ListsEveryProblemOnce) {
  test::TempDir data;
  GameConfig cfg;
  cfg.assetsDir = std::filesystem::path(EG_TEST_FIXTURES) / "app_bad_assets";
  cfg.dataDir = data.path();
  AssetReport r = checkAssets(cfg);
  const std::vector<std::string> expected = {
      "settings.json: /colour: unknown setting",
      "settings.json: /adsGameId: must be 7 digits",
      "scenes/broken.json: /objects/0/components/0/zoom: unknown field \"zoom\" of Camera",
      "scenes/broken.json: /objects/1/components/0/type: unknown component type \"NoSuchPart\"",
      "templates/bad_template.json: /components/0/orthographicSize: expected a number",
      "scenes/truncated.json: not valid JSON",
      "scenes/notes.txt: not a .json file",
  };
  for (auto& want : expected) {
    int n = 0;
    for (auto& p : r.problems) n += p.rfind(want, 0) == 0;
    EXPECT_EQ(n, 1) << want << "\n" << ::testing::PrintToString(r.problems);
  }
  EXPECT_EQ(r.problems.size(), expected.size()) << ::testing::PrintToString(r.problems);
  EXPECT_EQ(r.scenes, 2);
  EXPECT_EQ(r.templates, 1);
  EXPECT_NE(r.summary().find("7 asset problem"), std::string::npos) << r.summary();
}

}  // namespace
}  // namespace eg
