/*
 * Supplies what is particular to the fighter: its scene fields, the parts its wreck throws off and
 * what happens to its body. It does not override the flying; the guns are two Blaster members
 * whose addresses the constructor puts in guns_, so fields read here are the ones used through
 * that list.
 */
#include "space/fighter_controller.h"

#include "platform/audio/audio.h"
#include "platform/render/render.h"

namespace eg {

void FighterController::describe(Fields& f) {
  describeShared(f);
  f("body", body)("wingTop", wingTop)("wingBottom", wingBottom)("engines", engines)
   ("blasterTop", top.gun)("blasterBottom", bottom.gun)("blasterTopSound", top.sound)
   ("blasterBottomSound", bottom.sound)("gunSpeed", gunSpeed)("relaxAngle", relaxAngle);
  f("bulletPrefab", bulletPrefab).required();
}

// Each part flies off to its own side: top wing up, bottom wing down, engines back to the left,
// and the guns up and down with a lean to the right.
void FighterController::scatterParts(std::vector<Scatter>& out) {
  const float s = strength, half = float(strength / 2);
  out = {{wingTop, {float(x1), s}}, {wingBottom, {float(x2), -s}}, {engines, {-s, float(y1)}},
         {top.gun, {half, s}}, {bottom.gun, {half, -s}}};
}

void FighterController::explode() {
  if (body)
    if (auto* sr = body->getComponent<SpriteRenderer>()) sr->sprite = bang;
}

void FighterController::switchOffWreck() {
  if (body) body->setActive(false);
}

}  // namespace eg
