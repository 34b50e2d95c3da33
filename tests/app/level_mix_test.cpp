// The sound mix of a real fight: Level 1 played by the autopilot, every frame's voices together
// stay under full scale, and the loudest moments really did need turning down.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/autopilot/autopilot.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/scene/shared_state.h"
#include "support/test_game.h"

namespace eg::test {
namespace {

TEST(LevelMix, AHeavyFightNeverReachesFullScale) {
  resetSharedState();
  TestGame t("mix");
  GameConfig cfg;
  cfg.seed = 3;
  Game& g = t.start(cfg);
  g.prefs().setString("GameLanguage", "English");
  g.prefs().setInt("Progress", 2);
  installAutopilot(g);
  ASSERT_TRUE(g.loadScene("Level_1"));
  float loudest = 0, mixed = 0;
  int frames = 0;
  for (; frames < 60 * 90 && g.scene().name() == "Level_1"; ++frames) {
    g.frame();
    loudest = std::max(loudest, g.audio().mixLoad());
    mixed = std::max(mixed, g.audio().mixLoad() * g.audio().mixGain());
  }
  EXPECT_GT(frames, 60 * 30) << "the fight lasts";
  EXPECT_GT(loudest, Audio::kCeiling) << "the fight should have been loud enough to need the limit";
  EXPECT_LE(mixed, Audio::kCeiling + 1e-4f);
  resetSharedState();
}

}  // namespace
}  // namespace eg::test
