#pragma once
// A headless game on a fresh store for the space tests: a fixture scene with the ship and its
// controls, or a real space level, with one physics step per frame unless asked otherwise.
#include <string>

#include "core/scene_loader.h"
#include "menus/state/ad_buttons.h"
#include "menus/state/page_of_menu_selection.h"
#include "platform/store/prefs.h"
#include "space/space_ship_controller.h"
#include "support/headless_test.h"

namespace eg::test {

struct SpaceOptions {
  float frameTime = 0.02f;
  int width = 1920, height = 1080;
  uint64_t seed = 1;
  bool guide = false;   // show the level's guide window as on a first visit
};

class SpaceTest : public HeadlessTest {
 protected:
  SpaceTest() : HeadlessTest("space") {}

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

  GameObject& ship() { return probe().object("SpaceShip"); }
  // Whether a loader on its way to that scene is out.
  bool loaderTo(const std::string& name) {
    for (auto* o : scene().findAllWithTag("Untagged"))
      if (auto* l = o->getComponent<SceneLoader>(); l && l->sceneName == name) return true;
    return false;
  }
  bool adWindow() { return scene().find("Ad Window") != nullptr; }
  // The end of a won flight: the advertising window offers the coins (time frozen, controls
  // hidden), or with fewer than 3 the loader goes to the menu.
  void expectEnding(bool ad, int coins) {
    EXPECT_EQ(adWindow(), ad);
    EXPECT_EQ(loaderTo("Menu"), !ad);
    if (ad) {
      EXPECT_EQ(state::AdButtons::count, coins);
      EXPECT_EQ(game().time().timeScale(), 0);
      EXPECT_FALSE(probe().active("Control"));
    }
  }
  SpaceShipController& controller() { return *ship().getComponent<SpaceShipController>(); }
};

}  // namespace eg::test
