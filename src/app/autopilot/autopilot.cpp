#include "app/autopilot/autopilot.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "app/autopilot/pilot.h"
#include "core/screen_bounds.h"
#include "platform/render/camera.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"

namespace eg {

float streetShown(const Scene& scene) {
  const ScreenBounds b = ScreenBounds::of(scene.mainCamera());
  return b.halfWidth() > 0 ? std::min(1.0f, b.halfWidth() / ScreenBounds::kStreetHalfWidth) : 1.0f;
}

std::unique_ptr<Pilot> pilotFor(std::string_view sceneName) {
  if (sceneName == "Level_2" || sceneName == "Challenges") return makeRobotPilot();
  if (sceneName == "Level_9") return makeLevel9Pilot();
  if (sceneName == "Final") return makeFinalPilot();
  if (sceneName == "Level_6" || sceneName == "Level_7") return makeSpacePilot();
  if (sceneName == "Level_3" || sceneName == "Level_4") return makeBossPilot();
  if (sceneName == "Level_5") return makeSpaceportPilot();
  if (sceneName == "Level_8") return makeCityPilot();
  return makeGroundPilot();
}

namespace {

constexpr int kFinger = 7;        // a finger id no person's first fingers use
constexpr int kReadFrames = 30;   // frames a window stays up before its button is tapped
constexpr int kTapRest = 12;      // frames between two taps

class Autopilot {
 public:
  void frame(Game& game) {
    if (!game.hasScene()) return;
    Scene& scene = game.scene();
    Input& in = game.input();
    for (int k = 0; k < int(Key::Count); ++k)
      if (Key(k) != Key::Escape && Key(k) != Key::F11 && Key(k) != Key::O) in.setKey(Key(k), false);

    if (scene.serial() != scene_) {   // a new scene (perhaps where the last one was): everything seen before is gone
      scene_ = scene.serial();
      fingerDown_ = false;
      cooldown_ = 0;
      seenButton_ = nullptr;
      pilot_ = pilotFor(scene.name());
    }
    if (fingerDown_) {        // lift the finger over the button it pressed: a tap
      in.fingerUp(kFinger, fingerAt_);
      fingerDown_ = false;
      cooldown_ = kTapRest;
      return;
    }
    if (cooldown_ > 0) --cooldown_;

    if (GameObject* button = windowButton(scene)) {
      // A person reads the window before tapping.
      if (button != seenButton_) { seenButton_ = button; cooldown_ = kReadFrames; }
      if (cooldown_ == 0) tap(scene, *button);
      return;
    }
    seenButton_ = nullptr;
    if (pilot_) pilot_->frame(scene, in);
  }

 private:
  // The OK or next button of a guide window the camera sees, if one is up.
  static GameObject* windowButton(Scene& scene) {
    Camera* cam = scene.mainCamera();
    if (!cam) return nullptr;
    for (auto& up : scene.objects()) {
      GameObject& o = *up;
      if (!o.activeInHierarchy() || o.isDestroying()) continue;
      for (auto& c : o.components()) {
        const std::string& type = c->typeName();
        if ((type == "OkButton" || type == "NextButton" || type == "StartWindow") && cam->seesDepth(o.position().z)) return &o;
      }
    }
    return nullptr;
  }

  void tap(Scene& scene, GameObject& button) {
    Camera* cam = scene.mainCamera();
    if (!cam) return;
    Vec3 s = cam->worldToScreen(button.position());
    fingerAt_ = Vec2(s.x, s.y);
    scene.game().input().fingerDown(kFinger, fingerAt_);
    fingerDown_ = true;
  }

  uint64_t scene_ = 0;   // serial of the scene flown
  std::unique_ptr<Pilot> pilot_;
  GameObject* seenButton_ = nullptr;   // compared only, never followed
  bool fingerDown_ = false;
  Vec2 fingerAt_;
  int cooldown_ = 0;
};

}  // namespace

void installAutopilot(Game& game) {
  auto pilot = std::make_shared<Autopilot>();
  std::function<void(Game&)> previous = std::move(game.beforeFrame);
  game.beforeFrame = [pilot, previous](Game& g) {
    if (previous) previous(g);
    pilot->frame(g);
  };
}

}  // namespace eg
