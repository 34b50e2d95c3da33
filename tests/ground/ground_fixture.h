#pragma once
// A headless game on a fresh data folder, with an empty scene or a real level, for the tests of
// the foot soldier, the street traffic and level 1.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/assets.h"
#include "platform/loop.h"
#include "platform/scene.h"
#include "platform/shared_state.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::test {

class GroundTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSharedState(); }
  void TearDown() override {
    game_.game.reset();
    resetSharedState();
  }

  Game& start(uint64_t seed = 1) {
    GameConfig cfg;
    cfg.seed = seed;
    return game_.start(cfg);
  }
  Game& game() { return *game_; }
  Scene& scene() { return game_->scene(); }

  Template templ(const std::string& name) { return SceneProbe(*game_).templ(name); }
  GameObject& clone(const std::string& name, Vec3 at) { return scene().clone(templ(name), at); }

  // Runs frames until the scaled clock passes t (or a frame limit).
  void runUntil(double t, int limit = 100000) {
    for (int i = 0; i < limit && game_->time().time() < t; ++i) game_->frame();
  }
  void runFor(double seconds) { runUntil(game_->time().time() + seconds); }

 private:
  TestGame game_{"ground"};
};

}  // namespace eg::test
