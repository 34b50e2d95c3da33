/*
 * Holds what the flight levels share: launching comets and stars, resetting the ship's state on
 * entry, and ending a flight. A script calls takeScreenAndShip first, because flyOut and pushOut
 * use the screen bounds and ship pointers it stores. The flags isSet and isLoad then make the win
 * text and the ending happen once each.
 */
#include "space/flight_script.h"

#include <string>

#include "core/level_entry.h"
#include "core/scene_loader.h"
#include "core/menu_door.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/base/random.h"
#include "platform/render/ui.h"
#include "space/space_ship_controller.h"
#include "space/star_movement.h"

namespace eg {

namespace {
constexpr float kCometStart = 2;   // this far left of the screen
}  // namespace

GameObject& LaunchComet(Scene& scene, const Template& kometa, const ScreenBounds& b, int& kometAngle) {
  Random& r = scene.game().random();
  // An even choice between 345 to 359 and 0 to 15 tilts the comet up to 15 degrees either way
  // without a negative angle. The caller gets the angle back through kometAngle.
  kometAngle = r.range(0, 1) == 1 ? r.range(345, 359) : r.range(0, 15);
  return scene.clone(kometa, Vec3(b.left - kCometStart, r.range(b.down, b.up), 0), float(kometAngle));
}

GameObject& CloneStar(Scene& scene, const Template& star, Vec2 at, const ScreenBounds& b) {
  GameObject& s = scene.clone(star, Vec3(at, 0), 0);
  // The star is given the bounds of the current screen; a template without StarMovement is cloned
  // all the same and just gets none.
  if (auto* m = s.getComponent<StarMovement>()) {
    m->left = b.left;
    m->right = b.right;
    m->up = b.up;
    m->down = b.down;
  }
  return s;
}

void ApplySoundSwitch(Game& game) {
  game.audio().setMasterVolume(soundMuted() ? 0.0f : 1.0f);
}

// These values are static and outlive a scene, so without the resets a new flight would begin with
// the lives and bullets of the last one.
void spaceEntry(Game& game) {
  levelFlowEntry(game);
  SpaceShipController::lives.reset();
  SpaceShipController::bullets.reset();
  SpaceShipController::fireShip.reset();
  SpaceShipController::isGameStart.reset();
}

void EndFlight(Scene& scene, int count, const Template& adWindow, const Template& loader, GameObject* control) {
  // A count of 3 or more opens the window and stops game time; 0 to 2 goes straight to the menu.
  // The return keeps the loader from being made as well. Nothing here sets the time scale back, so
  // whatever follows the window has to.
  if (count > 2) {
    offerCoins(count);
    scene.clone(adWindow, Vec3(0, 0, 0), 0);
    if (control) control->setActive(false);
    scene.game().time().setTimeScale(0);
    return;
  }
  GameObject& l = scene.clone(loader, Vec3(0, 0, 0), 0);
  if (auto* sl = l.getComponent<SceneLoader>()) sl->sceneName = "Menu";
}

void FlightScript::describeFlight(Fields& f) {
  f("loader", loader).required();
  f("spaceShip", spaceShip).required();
  f("starPrefab", starPrefab).required();
  f("kometa", kometa).required();
  f("adWindow", adWindow).required();
  f("healthBar", healthBar)("winText", winText)("control", control);
}

// A missing ship is only logged: the pointers stay null, pushOut then does nothing and flyOut
// counts 0.
void FlightScript::takeScreenAndShip(const char* script) {
  cam = scene().mainCamera();
  screen = ScreenBounds::of(cam);
  if (spaceShip) {
    shipRB = spaceShip->getComponent<Rigidbody>();
    ship_ = spaceShip->getComponent<SpaceShipController>();
  }
  if (!ship_) logWarning(std::string(script) + ": \"spaceShip\" has no SpaceShipController");
}

// The two parts do not depend on each other: the text waits for the ship to leave on the left, the
// ending only for winTime to pass endAfter. So a flight ends even if the ship never gets out.
void FlightScript::flyOut(float winTime, float endAfter) {
  if (spaceShip && spaceShip->position().x < screen.left - kLeftBehind && !isSet) {
    if (winText) winText->object().setActive(true);
    isSet = true;
  }
  if (winTime > endAfter && !isLoad) {
    count = ship_ ? ship_->count : 0;
    EndFlight(scene(), count, adWindow, loader, control);
    isLoad = true;
  }
}

void FlightScript::pushOut(bool released) {
  // Each release after the win adds another push to the left, until flyOut sets isSet because the
  // ship is out of sight.
  if (released && isWin && !isSet && shipRB) shipRB->addForce(Vec2(-kPushForce, 0));
}

}  // namespace eg
