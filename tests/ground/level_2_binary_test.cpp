// The real game binary: the autopilot wins Level 2 from "Progress" 3 on every seed, raising it
// to 4, and walks out into the advertising window (3 coins or more) or the menu; a higher
// "Progress" is kept.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/app_test_support.h"
#include "support/temp_dir.h"

namespace eg::test {
namespace {

nlohmann::json play(const TempDir& dir, int seed, int progress) {
  const auto data = dir.path() / ("data-" + std::to_string(seed));
  const auto dump = dir.path() / ("state-" + std::to_string(seed) + ".json");
  RunResult r = runBinary("--headless --scene Level_2 --autoplay --seconds 200 --seed " + std::to_string(seed) +
                          " --pref Progress=" + std::to_string(progress) + " --data-dir " + quoted(data) +
                          " --dump-state " + quoted(dump));
  EXPECT_EQ(r.code, 0) << r.output;
  return nlohmann::json::parse(readFile(dump));
}

TEST(Level2Binary, TheAutopilotWinsFromProgressThreeOnTenSeedsAndLeaves) {
  TempDir dir("level2-binary");
  for (int seed = 1; seed <= 10; ++seed) {
    auto s = play(dir, seed, 3);
    const auto& shared = s["shared"];
    EXPECT_GT(shared["Character.lives"].get<int>(), 0) << "seed " << seed;
    EXPECT_LE(shared["Scenario_2.lives"].get<int>(), 0) << "seed " << seed;
    EXPECT_EQ(s["prefs"]["Progress"].get<int>(), 4) << "seed " << seed;
    const int offered = shared["AdButtons.count"].get<int>();
    if (s["scene"] == "Menu") {
      EXPECT_LT(offered, 3) << "seed " << seed;
    } else {
      EXPECT_EQ(s["scene"], "Level_2") << "seed " << seed;
      EXPECT_GE(offered, 3) << "seed " << seed << ": the advertising window offers the coins";
      EXPECT_EQ(s["timeScale"].get<double>(), 0) << "seed " << seed;
    }
  }
  auto later = play(dir, 2, 7);
  EXPECT_EQ(later["prefs"]["Progress"].get<int>(), 7) << "a higher progress is kept";
}

}  // namespace
}  // namespace eg::test
