#include "core/control_position.h"

#include "core/control_layout.h"
#include "platform/base/log.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"

namespace eg {

void ControlPosition::describe(Fields& f) { f("borderOffset", borderOffset)("intervalOffset", intervalOffset); }

void ControlPosition::onFirstFrame() {
  Camera* cam = scene().mainCamera();
  if (!cam) {
    logWarning("ControlPosition on \"" + object().name() + "\": no main camera");
    return;
  }
  left = cam->viewportToWorld({0, 0, 0}).xy();
  right = cam->viewportToWorld({1, 0, 0}).xy();
  up = -left.y;
  if (!isPlacedControl(object().name())) return;
  const ControlLook look = ControlLook::of(game());
  ControlBase base{object().position(), object().localScale(), 0.8f};
  if (auto* c = object().getComponent<CircleCollider>()) base.pictureRadius = c->radius;
  applyControlLook(game(), object(), *cam, look, {borderOffset, intervalOffset}, base);
  // The discs behind the space buttons fade with them (the up and down buttons light theirs
  // through SimpleButtonInSpace, which reads the look itself).
  if (isSizedControl(object().name()))
    if (GameObject* bg = object().child("Background"))
      if (auto* sr = bg->getComponentInChildren<SpriteRenderer>()) sr->color.a *= look.opacity;
}

}  // namespace eg
