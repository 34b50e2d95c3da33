/*
 * Turns fingers into the ship's shared control fields. Each frame the touches that are not
 * cancelled are projected into the world and tested against the button colliders, and the name of
 * the object hit goes to StartClick or EndClick. The ship reads verticalShip in its physics step
 * and fireShip in its frame step, so the ship object itself is not needed here. A frame without
 * touches and a panel switched off both go through releaseAll.
 */
#include "space/multi_touch_in_space.h"

#include <string>

#include "core/simple_button.h"
#include "space/state/space_ship_controller.h"
#include "platform/render/camera.h"
#include "platform/input/input.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "space/simple_button_in_space.h"

namespace eg {

using Ship = state::SpaceShipController;

void MultiTouchInSpace::describe(Fields& f) { f("layers", layers); }

void MultiTouchInSpace::onCreate() {
  auto find = [&](const char* name) {
    GameObject* o = scene().findIncludingInactive(name);
    if (!o) logWarning(std::string("MultiTouchInSpace: no \"") + name + "\" in the scene");
    return o;
  };
  upButton = find(kUp);
  downButton = find(kDown);
  fireButton = find(kFire);
  // A missing button has been logged and stays null; alpha and fireLook test for that, so the
  // other buttons still work.
  if (upButton) up_ = upButton->getComponent<SimpleButtonInSpace>();
  if (downButton) down_ = downButton->getComponent<SimpleButtonInSpace>();
  if (fireButton) {
    fireSprite_ = fireButton->getComponent<SpriteRenderer>();
    fireLooks_ = fireButton->getComponent<SimpleButton>();
  }
}

void MultiTouchInSpace::alpha(SimpleButtonInSpace* b, float a) {
  if (b) b->ChangeAlpha(a);
}

void MultiTouchInSpace::fireLook(bool pressed) {
  if (fireSprite_ && fireLooks_) fireSprite_->sprite = pressed ? fireLooks_->buttonPressed : fireLooks_->button;
}

void MultiTouchInSpace::releaseAll() {
  alpha(up_, SimpleButtonInSpace::kResting);
  alpha(down_, SimpleButtonInSpace::kResting);
  Ship::fireShip = false;
  fireLook(false);
}

// Hidden controls hold nothing: a finger resting on fire when the panel is switched off (pause,
// game over) must not leave the ship firing once it comes back.
void MultiTouchInSpace::onDeactivate() {
  releaseAll();
  // releaseAll keeps the vertical push, so it is cleared here as well.
  Ship::verticalShip = 0;
}

void MultiTouchInSpace::everyFrame() {
  const auto& touches = game().input().touches();
  if (touches.empty()) {
    releaseAll();   // verticalShip is left to the next push to clear
    return;
  }
  Camera* cam = scene().mainCamera();
  if (!cam) return;
  // Touches are taken in list order, so with fingers on both up and down the later one sets the
  // direction.
  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::Canceled) continue;
    ray = cam->screenToWorld(Vec3(t.position, 0));
    Collider* hit = scene().physics().overlapPoint(ray.xy(), layers);
    if (!hit) continue;
    const std::string& name = hit->object().name();
    if (t.phase == TouchPhase::Ended) EndClick(name);
    else StartClick(name);
  }
}

void MultiTouchInSpace::StartClick(std::string_view name) {
  if (name == kUp) {
    // The ship zeroes this after each physics step it moves in, so a resting finger has to write
    // it again every frame.
    Ship::verticalShip = 1;
    alpha(up_, 1);
    alpha(down_, SimpleButtonInSpace::kResting);
  } else if (name == kDown) {
    Ship::verticalShip = -1;
    alpha(down_, 1);
    alpha(up_, SimpleButtonInSpace::kResting);
  } else if (name == kFire) {
    Ship::fireShip = true;
    fireLook(true);
  }
}

void MultiTouchInSpace::EndClick(std::string_view name) {
  if (name == kUp) {
    Ship::verticalShip = 0;
    alpha(up_, SimpleButtonInSpace::kResting);
  } else if (name == kDown) {
    Ship::verticalShip = 0;
    alpha(down_, SimpleButtonInSpace::kResting);
  } else if (name == kFire) {
    Ship::fireShip = false;
    fireLook(false);
  }
}

}  // namespace eg
