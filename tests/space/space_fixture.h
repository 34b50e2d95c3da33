#pragma once
// A headless game on a fresh store for the space tests: a fixture scene with the ship and its
// controls, or a real space level, with one physics step per frame unless asked otherwise.
#include <gtest/gtest.h>

#include <string>

#include "core/state/page_of_menu_selection.h"
#include "platform/loop.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/shared_state.h"
#include "space/space_ship_controller.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::test {

struct SpaceOptions {
  float frameTime = 0.02f;
  int width = 1920, height = 1080;
  uint64_t seed = 1;
  bool guide = false;   // show the level's guide window as on a first visit
};

class SpaceTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSharedState(); }
  void TearDown() override {
    game_.game.reset();
    resetSharedState();
  }

  Game& start(const SpaceOptions& o = {}) {
    GameConfig cfg;
    cfg.seed = o.seed;
    cfg.fixedFrameTime = o.frameTime;
    cfg.width = o.width;
    cfg.height = o.height;
    Game& g = game_.start(cfg);
    state::PageOfMenuSelection::isNewSession_6 = o.guide;
    return g;
  }
  // A fixture scene of tests/fixtures, or a real scene by name.
  bool load(const std::string& scene, const SpaceOptions& o = {}) {
    start(o);
    const bool fixture = scene.ends_with(".json");
    return game().loadScene(fixture ? std::string(EG_TEST_FIXTURES) + "/" + scene : scene);
  }

  Game& game() { return *game_; }
  Scene& scene() { return game_->scene(); }
  SceneProbe probe() { return SceneProbe(*game_); }
  GameObject& clone(const std::string& templ, Vec3 at, float angle = 0) {
    return scene().clone(probe().templ(templ), at, angle);
  }
  GameObject& ship() { return probe().object("SpaceShip"); }
  SpaceShipController& controller() { return *ship().getComponent<SpaceShipController>(); }

  void runFor(double seconds) {
    const double until = game().time().time() + seconds;
    for (int i = 0; i < 1000000 && game().time().time() < until - 1e-9; ++i) game().frame();
  }
  // Runs until cond holds; false when it never does within the frame limit.
  template <class F>
  bool runUntil(F cond, int limit = 60 * 120) {
    for (int i = 0; i < limit; ++i) {
      if (cond()) return true;
      game().frame();
    }
    return cond();
  }

 private:
  TestGame game_{"space"};
};

}  // namespace eg::test
