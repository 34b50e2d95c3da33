#pragma once
// A headless game on a fresh data folder of its own, the shared state reset around each test,
// and the ways the level tests keep running it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/shared_state.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::test {

class HeadlessTest : public ::testing::Test {
 protected:
  explicit HeadlessTest(std::string_view label) : game_(label) {}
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
  GameObject& clone(const std::string& name, Vec3 at, float angle = 0) {
    return scene().clone(templ(name), at, angle);
  }
  // Whether an object of this serial number is still in the scene.
  bool alive(uint64_t serial) {
    for (auto& o : scene().objects())
      if (o->serial() == serial && !o->isDestroying()) return true;
    return false;
  }

  // Runs frames until the scaled clock passes t (or a frame limit).
  void runClockTo(double t, int limit = 1000000) {
    for (int i = 0; i < limit && game_->time().time() < t - 1e-9; ++i) game_->frame();
  }
  void runFor(double seconds) { runClockTo(game_->time().time() + seconds); }
  // Runs until cond holds; false when it never does within the frame limit.
  template <class F>
  bool runUntil(F cond, int limit = 60 * 120) {
    for (int i = 0; i < limit; ++i) {
      if (cond()) return true;
      game_->frame();
    }
    return cond();
  }

  TestGame game_;
};

}  // namespace eg::test
