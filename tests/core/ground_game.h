#pragma once
// A headless game on the core's test street, with its store in a fresh temporary folder.
#include <memory>
#include <string>

#include "core/character.h"
#include "platform/assets/assets.h"
#include "platform/render/camera.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/scene/scene.h"
#include "platform/scene/shared_state.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::coretest {

inline std::string groundScene() { return std::string(EG_TEST_FIXTURES) + "/ground_test.json"; }

struct GroundOptions {
  std::string selected = "Character_1";
  float frameTime = 0.02f;   // one physics step per frame
  int width = 1920, height = 1080;
  bool developerMode = false;
  bool render = false;
  bool dummy = false;        // keep the training dummy firing
};

// The street scene loaded with the given hero; the training dummy is switched off unless asked.
struct GroundGame : test::TestGame {
  explicit GroundGame(const GroundOptions& o = {}) : TestGame("core") {
    resetSharedState();
    GameConfig cfg;
    cfg.fixedFrameTime = o.frameTime;
    cfg.width = o.width;
    cfg.height = o.height;
    cfg.developerMode = o.developerMode;
    cfg.render = o.render;
    cfg.seed = 7;
    start(cfg);
    if (!o.selected.empty()) game->prefs().setString("Selected", o.selected);
    loaded = game->loadScene(groundScene());
    if (!o.dummy)
      if (GameObject* d = scene().find("Target Dummy")) d->setActive(false);
  }
  ~GroundGame() { game.reset(); resetSharedState(); }

  bool loaded = false;
  Scene& scene() { return game->scene(); }
  Input& input() { return game->input(); }
  GameObject& player() { return *scene().find("Player"); }
  Character& hero() { return *player().getComponent<Character>(); }
  void frames(int n) { game->frames(n); }
  int count(const char* tag) { return scene().countWithTag(tag); }
  test::SceneProbe probe() { return test::SceneProbe(*game); }
  Template templ(const char* name) { return probe().templ(name); }
  GameObject& clone(const char* templateName, Vec3 at, float angle = 0) {
    return scene().clone(templ(templateName), at, angle);
  }
  // Screen pixel of a world point, through the main camera.
  Vec2 screenOf(Vec2 world) { return probe().screenAt(Vec3(world, 0)); }
  Vec2 screenOf(const char* objectName) { return screenOf(scene().find(objectName)->position().xy()); }
  // Moves the hero (and its body) to a world point, at rest.
  void placeHero(Vec2 p) {
    player().setPosition(p);
    if (auto* rb = player().getComponent<Rigidbody>()) rb->setVelocity({0, 0});
  }
};

}  // namespace eg::coretest
