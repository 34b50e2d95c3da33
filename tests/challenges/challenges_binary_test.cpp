// The real game binary plays the Challenges mode with its autopilot from a fresh store: the
// start window is tapped away, the run scores, the game over stores the points shown as the
// highscore, and the menu's highscore window then shows them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/app_test_support.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/scene/shared_state.h"
#include "support/scene_probe.h"
#include "support/temp_dir.h"

namespace eg::test {
namespace {

TEST(ChallengesBinary, AnAutopilotRunEndsWithItsPointsAsTheHighscore) {
  TempDir dir("challenges-binary");
  const auto dump = dir.path() / "state.json";
  RunResult r = runBinary("--headless --scene Challenges --autoplay --seed 5 --seconds 400 --pref NewChallenge=1"
                          " --data-dir " + quoted(dir.path() / "data") + " --dump-state " + quoted(dump));
  ASSERT_EQ(r.code, 0) << r.output;
  auto state = nlohmann::json::parse(readFile(dump));
  const int points = state["shared"]["Scenario_11.currentScores"].get<int>();
  EXPECT_EQ(state["shared"]["Character.lives"].get<int>(), 0) << "the run ends only with a game over";
  EXPECT_GE(points, 50) << "it scores before it falls";
  EXPECT_EQ(state["prefs"]["Highscore"].get<int>(), points);
  EXPECT_EQ(state["prefs"]["NewChallenge"].get<int>(), 0) << "the start window was shown";

  // The menu of the same store shows that highscore.
  resetSharedState();
  GameConfig cfg;
  cfg.dataDir = dir.path() / "data";
  Game game(cfg);
  ASSERT_TRUE(game.loadScene("Menu"));
  game.frames(2);
  SceneProbe probe(game);
  probe.object("Highscore Window").setActive(true);
  game.frame();
  EXPECT_EQ(probe.textOf("Highscore Window/Highscore Text"), "Your highscore\n" + std::to_string(points) + " points");
  resetSharedState();
}

}  // namespace
}  // namespace eg::test
