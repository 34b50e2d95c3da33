#include "space/flight_script.h"

#include "core/scene_loader.h"
#include "core/state/ad_buttons.h"
#include "core/state/sound_button.h"
#include "platform/audio.h"
#include "platform/loop.h"
#include "platform/random.h"
#include "space/star_movement.h"

namespace eg {

namespace {
constexpr float kCometStart = 2;   // this far left of the screen
}  // namespace

GameObject& LaunchComet(Scene& scene, const Template& kometa, const ScreenBounds& b, int& kometAngle) {
  Random& r = scene.game().random();
  kometAngle = r.range(0, 1) == 1 ? r.range(345, 359) : r.range(0, 15);
  return scene.clone(kometa, Vec3(b.left - kCometStart, r.range(b.down, b.up), 0), float(kometAngle));
}

GameObject& CloneStar(Scene& scene, const Template& star, Vec2 at, const ScreenBounds& b) {
  GameObject& s = scene.clone(star, Vec3(at, 0), 0);
  if (auto* m = s.getComponent<StarMovement>()) {
    m->left = b.left;
    m->right = b.right;
    m->up = b.up;
    m->down = b.down;
  }
  return s;
}

void ApplySoundSwitch(Game& game) {
  game.audio().setMasterVolume(state::SoundButton::soundOn != 0 ? 0.0f : 1.0f);
}

void EndFlight(Scene& scene, int count, const Template& adWindow, const Template& loader, GameObject* control) {
  if (count > 2) {
    state::AdButtons::count = count;
    scene.clone(adWindow, Vec3(0, 0, 0), 0);
    if (control) control->setActive(false);
    scene.game().time().setTimeScale(0);
    return;
  }
  GameObject& l = scene.clone(loader, Vec3(0, 0, 0), 0);
  if (auto* sl = l.getComponent<SceneLoader>()) sl->sceneName = "Menu";
}

}  // namespace eg
