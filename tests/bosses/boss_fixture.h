#pragma once
// A headless game on a fresh store with one of the boss levels loaded from assets/, and what the
// tests of those levels keep doing to it: hitting the boss with hero bullets, closing windows,
// running until something holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/state/character.h"
#include "platform/loop.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/shared_state.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::test {

class BossTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSharedState(); }
  void TearDown() override {
    game_.game.reset();
    resetSharedState();
  }

  // The level as its map button enters it, from a store that holds only "Progress"; a new run
  // of the program unless told it is the same one.
  Game& load(const std::string& level, int progress, uint64_t seed = 1, bool newRun = true) {
    if (newRun) resetSharedState();
    state::Character::lives = 100;
    state::Character::bullets = 100;
    GameConfig cfg;
    cfg.seed = seed;
    game_.start(cfg);
    game_->prefs().setInt("Progress", progress);
    EXPECT_TRUE(game_->loadScene(level));
    return *game_;
  }
  Game& game() { return *game_; }
  Scene& scene() { return game_->scene(); }
  SceneProbe probe() { return SceneProbe(*game_); }

  // A hero bullet of the given template fired into target's behaviour as an overlap.
  template <class B>
  GameObject& shoot(B& target, const std::string& bulletTemplate) {
    GameObject& b = scene().clone(probe().templ(bulletTemplate), Vec3(40, 40, 0));
    target.onOverlapBegin(b);
    return b;
  }

  template <class F>
  bool runUntil(F cond, int limit = 60 * 120) {
    for (int i = 0; i < limit; ++i) {
      if (cond()) return true;
      game_->frame();
    }
    return cond();
  }
  void runFor(double seconds) {
    double end = game_->time().time() + seconds;
    for (int i = 0; i < 100000 && game_->time().time() < end; ++i) game_->frame();
  }

 private:
  TestGame game_{"bosses"};
};

}  // namespace eg::test
