// Level 1 through the real game binary, headless: the autopilot wins it and walks out with
// coins; the advertising window doubles them with a completed video, or, without a network,
// takes them once. The service is started by the menu, so every run enters the level from it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/app_test_support.h"

namespace eg {
namespace {

using test::quoted;

struct LevelRun {
  test::TempDir dir;
  test::RunResult result;
  nlohmann::json state;

  // From the menu into level 1, then the given lines once the window is up.
  void play(const std::string& adsMode, const std::string& afterWindow) {
    auto script = dir.write("run.txt",
                            "0.5 tap \"Play Button\"\n"
                            "+0.5 tap \"Two Button\"\n"
                            "+0 await \"Play Ad Button\" 400\n" + afterWindow);
    // Seed 2: the autopilot walks out with 4 coins, enough for the window (fewer go straight home).
    result = test::runBinary("--headless --scene Menu --autoplay --seed 2 --ads " + adsMode + " --data-dir " +
                             quoted(dir / "data") + " --pref GameLanguage=English --pref Progress=2 " +
                             "--pref Credits=10 --script " + quoted(script) + " --dump-state " +
                             quoted(dir / "end.json"));
    state = nlohmann::json::parse(test::readFile(dir / "end.json"), nullptr, false);
  }
  int coinsOffered() const { return state["shared"]["AdButtons.count"].get<int>(); }
};

TEST(AdsLevel, ACompletedVideoDoublesTheCoinsOfAWonLevel) {
  LevelRun run;
  // The video runs on unscaled time for about 5 s; the loader then brings the menu.
  run.play("ok", "+0.3 tap \"Play Ad Button\"\n+8 dump " + (run.dir / "menu.json").string() + "\n");
  ASSERT_EQ(run.result.code, 0) << run.result.output;
  ASSERT_TRUE(run.state.is_object()) << run.result.output;
  EXPECT_EQ(run.state["scene"], "Menu");
  EXPECT_EQ(run.state["prefs"]["Progress"], 3);   // the level was won
  int coins = run.coinsOffered();
  EXPECT_GE(coins, 3);
  EXPECT_EQ(run.state["prefs"]["Credits"], 10 + 2 * coins);
  EXPECT_EQ(run.state["timeScale"], 1.0);
}

TEST(AdsLevel, WithoutANetworkTheLevelPlaysToItsEndAndTheCoinsCountOnce) {
  LevelRun run;
  run.play("offline", "+0.3 tap \"No Ad Button\"\n+3 dump " + (run.dir / "menu.json").string() + "\n");
  ASSERT_EQ(run.result.code, 0) << run.result.output;
  ASSERT_TRUE(run.state.is_object()) << run.result.output;
  EXPECT_EQ(run.state["scene"], "Menu");
  EXPECT_EQ(run.state["prefs"]["Progress"], 3);
  int coins = run.coinsOffered();
  EXPECT_GE(coins, 3);
  EXPECT_EQ(run.state["prefs"]["Credits"], 10 + coins);
}

}  // namespace
}  // namespace eg
