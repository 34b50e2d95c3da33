// Level 7 through the real game binary, headless: the autopilot wins it from a fresh store on ten
// seeds, raises "Progress" from 8 to 9 (a higher one is kept) and ends in the advertising window
// or on the menu. The first run enters from the level map's button with its entry values.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

#include "app/app_test_support.h"

namespace eg {
namespace {

using test::quoted;

struct FlightRun {
  test::TempDir dir{"level7"};
  test::RunResult result;
  nlohmann::json state;

  void play(int seed, int progress, bool fromMenu) {
    std::string args = "--headless --autoplay --seconds 150 --seed " + std::to_string(seed) + " --data-dir " +
                       quoted(dir / "data") + " --pref GameLanguage=English --pref Progress=" +
                       std::to_string(progress) + " --dump-state " + quoted(dir / "end.json");
    if (fromMenu) {
      auto script = dir.write("run.txt", "0.5 tap \"Play Button\"\n+0.5 tap \"Eight Button\"\n");
      args += " --scene Menu --script " + quoted(script);
    } else {
      args += " --scene Level_7";
    }
    result = test::runBinary(args);
    state = nlohmann::json::parse(test::readFile(dir / "end.json"), nullptr, false);
  }
  bool has(const std::string& name) const {
    const auto& objects = state["objects"];
    return std::find(objects.begin(), objects.end(), name) != objects.end();
  }
};

TEST(Level7Binary, TheAutopilotWinsOnTenSeedsAndLeavesByTheAdvertisingWindowOrTheMenu) {
  for (int seed = 1; seed <= 10; ++seed) {
    FlightRun run;
    run.play(seed, 8, seed == 1);
    ASSERT_EQ(run.result.code, 0) << run.result.output;
    ASSERT_TRUE(run.state.is_object()) << "seed " << seed << ": " << run.result.output;
    EXPECT_EQ(run.state["prefs"]["Progress"], 9) << "seed " << seed;
    const bool menu = run.state["scene"] == "Menu";
    const bool ad = run.state["scene"] == "Level_7" && run.has("Ad Window");
    EXPECT_TRUE(menu || ad) << "seed " << seed << " ends in " << run.state["scene"];
    if (ad) {
      EXPECT_GE(run.state["shared"]["AdButtons.count"].get<int>(), 3) << "seed " << seed;
      EXPECT_EQ(run.state["timeScale"], 0.0) << "seed " << seed;
    }
    EXPECT_GT(run.state["shared"]["SpaceShipController.lives"].get<int>(), 0) << "seed " << seed;
    std::printf("[ seed %d ] won with %d lives left, %d coins, %s\n", seed,
                run.state["shared"]["SpaceShipController.lives"].get<int>(),
                run.state["shared"]["AdButtons.count"].get<int>(), ad ? "advertising window" : "menu");
  }
}

TEST(Level7Binary, AHigherProgressIsKept) {
  FlightRun run;
  run.play(3, 10, false);
  ASSERT_EQ(run.result.code, 0) << run.result.output;
  ASSERT_TRUE(run.state.is_object()) << run.result.output;
  EXPECT_EQ(run.state["prefs"]["Progress"], 10);
  EXPECT_TRUE(run.state["scene"] == "Menu" || run.has("Ad Window"));
}

TEST(Level7Binary, AShipNobodyFliesIsLostAndTheGameOverGoesBackToTheMap) {
  // Nobody steers or fires: the player only watches.
  FlightRun run;
  run.result = test::runBinary("--headless --scene Level_7 --seconds 120 --seed 2 --data-dir " + quoted(run.dir / "data") +
                               " --pref GameLanguage=English --pref Progress=8" + " --dump-state " +
                               quoted(run.dir / "end.json"));
  ASSERT_EQ(run.result.code, 0) << run.result.output;
  run.state = nlohmann::json::parse(test::readFile(run.dir / "end.json"), nullptr, false);
  ASSERT_TRUE(run.state.is_object()) << run.result.output;
  EXPECT_EQ(run.state["shared"]["SpaceShipController.lives"], 0);
  EXPECT_EQ(run.state["scene"], "Menu");
  EXPECT_EQ(run.state["prefs"]["Progress"], 8);
  EXPECT_EQ(run.state["shared"]["PageOfMenuSelection.isNewSession"], false) << "the menu opens on the map";
}

}  // namespace
}  // namespace eg
