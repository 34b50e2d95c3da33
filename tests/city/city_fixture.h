#pragma once
// A headless game on a fresh data folder, with an empty scene or the real level 8, for the tests
// of the flying traffic, the police cars, the fighting platform and the city script.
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

class CityTest : public ::testing::Test {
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
  SceneProbe probe() { return SceneProbe(*game_); }

  Template templ(const std::string& name) { return probe().templ(name); }
  GameObject& clone(const std::string& name, Vec3 at) { return scene().clone(templ(name), at); }

  // Runs frames until the scaled clock passes t (or a frame limit).
  void runUntil(double t, int limit = 100000) {
    for (int i = 0; i < limit && game_->time().time() < t; ++i) game_->frame();
  }
  void runFor(double seconds) { runUntil(game_->time().time() + seconds); }
  // Runs until cond holds; false when it never does within the frame limit.
  template <class F>
  bool runUntilTrue(F cond, int limit = 60 * 120) {
    for (int i = 0; i < limit; ++i) {
      if (cond()) return true;
      game_->frame();
    }
    return cond();
  }
  // Whether an object of this serial number is still in the scene.
  bool alive(uint64_t serial) {
    for (auto& o : scene().objects())
      if (o->serial() == serial && !o->isDestroying()) return true;
    return false;
  }

 private:
  TestGame game_{"city"};
};

}  // namespace eg::test
