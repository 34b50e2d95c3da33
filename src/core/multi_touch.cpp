/*
 * Turns fingers resting on scene buttons into the hero's shared control flags. Each frame a touch
 * is projected into the world, matched to a collider on the chosen layers, and its object's name
 * goes to StartClick or EndClick. Those write the flags in state::Character and switch the
 * button's look through show(). A frame without touches, or switching the object off, goes through
 * releaseAll() instead.
 */
#include "core/multi_touch.h"

#include "core/character.h"
#include "core/simple_button.h"
#include "platform/render/camera.h"
#include "platform/input/input.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace eg {

void MultiTouch::describe(Fields& f) { f("layers", layers); }

void MultiTouch::onCreate() {
  // Slots are filled in kNames order, so one ButtonId indexes both arrays. A button missing from
  // the scene keeps null pointers, and the others still work.
  for (int i = 0; i < kButtonCount; ++i) {
    GameObject* o = scene().findIncludingInactive(kNames[i]);
    Button& b = buttons_[i];
    b.object = o;
    if (!o) {
      logWarning(std::string("MultiTouch: no \"") + kNames[i] + "\" in the scene");
      continue;
    }
    b.renderer = o->getComponent<SpriteRenderer>();
    b.looks = o->getComponent<SimpleButton>();
  }
}

// Hidden controls hold nothing: a finger resting on a button when the controls are switched off
// must not leave the hero running or firing.
void MultiTouch::onDeactivate() { releaseAll(); }

void MultiTouch::releaseAll() {
  if (touch) state::Character::horizontalPlayer = 0;
  state::Character::jumpPlayer = false;
  state::Character::firePlayer = false;
  state::Character::fireUpPlayer = false;
  for (int i = 0; i < kButtonCount; ++i) show(ButtonId(i), false);
}

void MultiTouch::everyFrame() {
  const auto& touches = game().input().touches();
  if (touches.empty()) {
    releaseAll();
    return;
  }
  Camera* cam = scene().mainCamera();
  if (!cam) return;
  // Touches are applied in list order, so the later one wins: left then right in the same frame
  // ends with horizontalPlayer at 1.
  for (const Touch& t : touches) {
    if (t.phase == TouchPhase::Canceled) continue;
    Vec3 world = cam->screenToWorld(Vec3(t.position, 0));
    Collider* hit = scene().physics().overlapPoint(world.xy(), layers);
    if (!hit) continue;
    const std::string& name = hit->object().name();
    // Any phase other than Ended and Canceled counts as a press, so a held finger sets its flags
    // again every frame.
    if (t.phase == TouchPhase::Ended) EndClick(name);
    else StartClick(name);
  }
}

MultiTouch::ButtonId MultiTouch::idOf(std::string_view name) {
  for (int i = 0; i < kButtonCount; ++i)
    if (name == kNames[i]) return ButtonId(i);
  // kNone equals kButtonCount, one past the end of buttons_, so it must never be used as an index.
  return kNone;
}

void MultiTouch::show(ButtonId id, bool pressed) {
  Button& b = buttons_[id];
  // Recorded before the sprite check, so pressed() is right even for a button without a renderer
  // or looks.
  b.pressed = pressed;
  if (b.renderer && b.looks) b.renderer->sprite = pressed ? b.looks->buttonPressed : b.looks->button;
}

void MultiTouch::StartClick(std::string_view name) {
  switch (idOf(name)) {
    case kLeft:
      state::Character::horizontalPlayer = -1;
      show(kLeft, true);
      show(kRight, false);
      break;
    case kRight:
      state::Character::horizontalPlayer = 1;
      show(kRight, true);
      show(kLeft, false);
      break;
    case kUp:
    case kFire:
    case kFireUp: {
      // The three actions exclude each other.
      const ButtonId id = idOf(name);
      // One id decides all three flags: "Fire Button" gives jump false, fire true, fire up false,
      // and the pictures follow the same comparisons.
      state::Character::jumpPlayer = id == kUp;
      state::Character::firePlayer = id == kFire;
      state::Character::fireUpPlayer = id == kFireUp;
      show(kUp, id == kUp);
      show(kFire, id == kFire);
      show(kFireUp, id == kFireUp);
      break;
    }
    case kNone:
      break;
  }
}

void MultiTouch::EndClick(std::string_view name) {
  switch (idOf(name)) {
    case kLeft:
    case kRight:
      state::Character::horizontalPlayer = 0;
      show(idOf(name), false);
      break;
    case kUp:
      state::Character::jumpPlayer = false;
      show(kUp, false);
      break;
    case kFire:
      state::Character::firePlayer = false;
      show(kFire, false);
      break;
    case kFireUp:
      state::Character::fireUpPlayer = false;
      show(kFireUp, false);
      break;
    case kNone:
      break;
  }
}

}  // namespace eg
