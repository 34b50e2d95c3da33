// What a hit and a low bullet count show: the damage vignette changes at most three times in any
// second however fast the hits come, the hero shows red for a moment and the picture shakes a
// little (both scaled by their strengths), and a low count blinks and sounds once.
#include <gtest/gtest.h>

#include <vector>

#include "core/damage_vignette.h"
#include "core/screen_shake.h"
#include "ground_game.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg::coretest {
namespace {

struct Strengths {   // the settings' two knobs, put back after each case
  ~Strengths() { DamageVignette::strength = ScreenShake::strength = 1; }
};

Image& vignette(GroundGame& g) { return *g.scene().findPath("Level Canvas/Damage Image")->getComponent<Image>(); }

TEST(HitFeedback, TheVignetteChangesAtMostThreeTimesInAnySecondHoweverFastTheHitsCome) {
  for (int every : {1, 6, 12, 21, 22, 30, 45}) {   // frames between hits
    SCOPED_TRACE(every);
    GroundGame g;
    state::Character::lives = 100000;
    g.frames(2);
    std::vector<int> onsets;   // frames where the red went up
    float before = vignette(g).color.a;
    for (int f = 0; f < 240; ++f) {
      if (f % every == 0) g.hero().onOverlapBegin(g.clone("bullet_alien", {40, 40, 0}));
      g.frames(1);
      const float a = vignette(g).color.a;
      if (a > before + 0.01f) onsets.push_back(f);
      before = a;
    }
    ASSERT_FALSE(onsets.empty());
    for (size_t i = 0; i < onsets.size(); ++i) {
      int inSecond = 0;
      for (size_t j = i; j < onsets.size() && onsets[j] < onsets[i] + 60; ++j) ++inSecond;
      // Each flash is an onset and its fade: three onsets a second at most.
      EXPECT_LE(inSecond, 3) << "from frame " << onsets[i];
    }
  }
}

TEST(HitFeedback, AHitTintsTheHeroAndShakesThePictureForAMoment) {
  Strengths restore;
  for (float strength : {1.0f, 0.0f}) {
    SCOPED_TRACE(strength);
    DamageVignette::strength = ScreenShake::strength = strength;
    GroundGame g;
    g.frames(2);
    const Camera& cam = *g.scene().mainCamera();
    auto* body = g.player().getComponent<SpriteRenderer>();
    g.hero().onOverlapBegin(g.clone("bullet_alien", {40, 40, 0}));
    g.frames(2);
    EXPECT_LT(body->color.g, 0.8f) << "the hero shows red";
    EXPECT_NEAR(vignette(g).color.a, 0.3f * strength, 1e-4f);
    const float moved = std::abs(cam.shake.x) + std::abs(cam.shake.y);
    if (strength > 0) {
      EXPECT_GT(moved, 0.005f);
      EXPECT_LT(moved, 0.15f) << "a little";
    } else {
      EXPECT_EQ(moved, 0) << "off";
    }
    g.frames(30);   // short
    EXPECT_FLOAT_EQ(body->color.g, 1);
    EXPECT_EQ(cam.shake.x, 0);
    EXPECT_EQ(cam.shake.y, 0);
  }
}

TEST(HitFeedback, ALowBulletCountBlinksAndSoundsOnceEachTimeItFallsThere) {
  GroundGame g;
  g.frames(2);
  Text& count = *g.scene().findPath("Level Canvas/Bullets Text")->getComponent<Text>();
  const Color normal = count.color;
  auto& sound = *g.scene().findPath("Player/Sounds/Low Bullets")->getComponent<AudioSource>();
  auto colours = [&](int frames) {
    int other = 0;
    for (int i = 0; i < frames; ++i) {
      g.frames(1);
      other += !(count.color == normal);
    }
    return other;
  };
  state::Character::bullets = 11;
  EXPECT_EQ(colours(60), 0) << "11 is not low";
  state::Character::bullets = 10;
  const int off = colours(60);
  EXPECT_GT(off, 15);
  EXPECT_LT(off, 45) << "it blinks, not turns";
  EXPECT_EQ(sound.playCount(), 1);
  state::Character::bullets = 3;
  colours(60);
  EXPECT_EQ(sound.playCount(), 1) << "once for the fall";
  state::Character::bullets = 60;   // a bullets box
  EXPECT_EQ(colours(30), 0);
  state::Character::bullets = 8;
  colours(5);
  EXPECT_EQ(sound.playCount(), 2);
}

}  // namespace
}  // namespace eg::coretest
