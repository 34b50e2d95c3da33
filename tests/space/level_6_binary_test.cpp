// Level 6 through the real game binary, headless: the autopilot wins it from a fresh store on ten
// seeds, raises "Progress" from 7 to 8 (a higher one is kept) and ends in the advertising window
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
  test::TempDir dir{"level6"};
  test::RunResult result;
  nlohmann::json state;

  void play(int seed, int progress, bool fromMenu) {
    std::string args = "--headless --autoplay --seconds 45 --seed " + std::to_string(seed) + " --data-dir " +
                       quoted(dir / "data") + " --pref GameLanguage=English --pref Progress=" +
                       std::to_string(progress) + " --dump-state " + quoted(dir / "end.json");
    if (fromMenu) {
      auto script = dir.write("run.txt", "0.5 tap \"Play Button\"\n+0.5 tap \"Seven Button\"\n");
      args += " --scene Menu --script " + quoted(script);
    } else {
      args += " --scene Level_6";
    }
    result = test::runBinary(args);
    state = nlohmann::json::parse(test::readFile(dir / "end.json"), nullptr, false);
  }
  bool has(const std::string& name) const {
    const auto& objects = state["objects"];
    return std::find(objects.begin(), objects.end(), name) != objects.end();
  }
};

TEST(Level6Binary, TheAutopilotWinsOnTenSeedsAndLeavesByTheAdvertisingWindowOrTheMenu) {
  for (int seed = 1; seed <= 10; ++seed) {
    FlightRun run;
    run.play(seed, 7, seed == 1);
    ASSERT_EQ(run.result.code, 0) << run.result.output;
    ASSERT_TRUE(run.state.is_object()) << "seed " << seed << ": " << run.result.output;
    EXPECT_EQ(run.state["prefs"]["Progress"], 8) << "seed " << seed;
    const bool menu = run.state["scene"] == "Menu";
    const bool ad = run.state["scene"] == "Level_6" && run.has("Ad Window");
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

TEST(Level6Binary, AHigherProgressIsKept) {
  FlightRun run;
  run.play(3, 9, false);
  ASSERT_EQ(run.result.code, 0) << run.result.output;
  ASSERT_TRUE(run.state.is_object()) << run.result.output;
  EXPECT_EQ(run.state["prefs"]["Progress"], 9);
  EXPECT_TRUE(run.state["scene"] == "Menu" || run.has("Ad Window"));
}

TEST(Level6Binary, AShipNobodyFliesIsLostAndTheGameOverGoesBackToTheMap) {
  // Nobody steers or fires: the player only closes the guide and then watches.
  FlightRun run;
  auto script = run.dir.write("close.txt", "0.3 tap \"Next Button\"\n+0.5 tap \"Ok Button\"\n");
  run.result = test::runBinary("--headless --scene Level_6 --seconds 60 --seed 2 --data-dir " + quoted(run.dir / "data") +
                               " --pref GameLanguage=English --pref Progress=7" + " --script " + quoted(script) + " --dump-state " +
                               quoted(run.dir / "end.json"));
  ASSERT_EQ(run.result.code, 0) << run.result.output;
  run.state = nlohmann::json::parse(test::readFile(run.dir / "end.json"), nullptr, false);
  ASSERT_TRUE(run.state.is_object()) << run.result.output;
  EXPECT_EQ(run.state["shared"]["SpaceShipController.lives"], 0);
  EXPECT_EQ(run.state["scene"], "Menu");
  EXPECT_EQ(run.state["prefs"]["Progress"], 7);
  EXPECT_EQ(run.state["shared"]["PageOfMenuSelection.isNewSession"], false) << "the menu opens on the map";
}

}  // namespace
}  // namespace eg
