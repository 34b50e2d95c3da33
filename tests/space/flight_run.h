#pragma once
// A space level through the real game binary, headless: the run, its end state, and the checks
// both space levels share (ten autopilot seeds, a higher "Progress" kept, a ship nobody flies).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/app_test_support.h"

namespace eg::test {

struct FlightLevel {
  const char* scene;        // "Level_6"
  const char* mapButton;    // the level map's entry that starts it
  int seconds;              // long enough for the autopilot to win and leave
  int progressBefore;       // the "Progress" that unlocks it
};

struct FlightRun {
  explicit FlightRun(const FlightLevel& l) : level(l), dir(l.scene) {}
  FlightLevel level;
  TempDir dir;
  RunResult result;
  nlohmann::json state;

  // The autopilot plays from a fresh store; fromMenu enters through the map's button.
  void play(int seed, int progress, bool fromMenu) {
    std::string args = "--headless --autoplay --seconds " + std::to_string(level.seconds) + " --seed " +
                       std::to_string(seed) + " --data-dir " + quoted(dir / "data") +
                       " --pref GameLanguage=English --pref Progress=" + std::to_string(progress) +
                       " --dump-state " + quoted(dir / "end.json");
    if (fromMenu) {
      auto script = dir.write("run.txt", std::string("0.5 tap \"Play Button\"\n+0.5 tap \"") + level.mapButton + "\"\n");
      args += " --scene Menu --script " + quoted(script);
    } else {
      args += std::string(" --scene ") + level.scene;
    }
    run(args);
  }
  void run(const std::string& args) {
    result = runBinary(args);
    state = nlohmann::json::parse(readFile(dir / "end.json"), nullptr, false);
  }
  bool has(const std::string& name) const {
    const auto& objects = state["objects"];
    return std::find(objects.begin(), objects.end(), name) != objects.end();
  }
};

// Ten seeds from the unlocking "Progress", the first entered from the map: each won, "Progress"
// one higher, the ship alive, and the exit through the advertising window or to the menu.
inline void expectTenSeedWins(const FlightLevel& level) {
  for (int seed = 1; seed <= 10; ++seed) {
    FlightRun run(level);
    run.play(seed, level.progressBefore, seed == 1);
    ASSERT_EQ(run.result.code, 0) << run.result.output;
    ASSERT_TRUE(run.state.is_object()) << "seed " << seed << ": " << run.result.output;
    EXPECT_EQ(run.state["prefs"]["Progress"], level.progressBefore + 1) << "seed " << seed;
    const bool menu = run.state["scene"] == "Menu";
    const bool ad = run.state["scene"] == level.scene && run.has("Ad Window");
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

// A stored "Progress" above the level's own is kept.
inline void expectHigherProgressKept(const FlightLevel& level) {
  FlightRun run(level);
  run.play(3, level.progressBefore + 2, false);
  ASSERT_EQ(run.result.code, 0) << run.result.output;
  ASSERT_TRUE(run.state.is_object()) << run.result.output;
  EXPECT_EQ(run.state["prefs"]["Progress"], level.progressBefore + 2);
  EXPECT_TRUE(run.state["scene"] == "Menu" || run.has("Ad Window"));
}

// Nobody steers or fires (a script may close windows): the ship is lost, the game over goes back
// to the map and "Progress" stays.
inline void expectUnflownShipLost(const FlightLevel& level, int seconds, const std::string& script = "") {
  FlightRun run(level);
  std::string args = std::string("--headless --scene ") + level.scene + " --seconds " + std::to_string(seconds) +
                     " --seed 2 --data-dir " + quoted(run.dir / "data") +
                     " --pref GameLanguage=English --pref Progress=" + std::to_string(level.progressBefore) +
                     " --dump-state " + quoted(run.dir / "end.json");
  if (!script.empty()) args += " --script " + quoted(run.dir.write("script.txt", script));
  run.run(args);
  ASSERT_EQ(run.result.code, 0) << run.result.output;
  ASSERT_TRUE(run.state.is_object()) << run.result.output;
  EXPECT_EQ(run.state["shared"]["SpaceShipController.lives"], 0);
  EXPECT_EQ(run.state["scene"], "Menu");
  EXPECT_EQ(run.state["prefs"]["Progress"], level.progressBefore);
  EXPECT_EQ(run.state["shared"]["PageOfMenuSelection.isNewSession"], false) << "the menu opens on the map";
}

}  // namespace eg::test
