/*
 * Supplies the star bike's part in its own death: which pieces fly off and how fast, and what its
 * sprite renderer shows, first bang and then nothing. StarShip::Death decides when the two picture
 * steps run.
 */
#include "space/star_bike_controller.h"

#include "platform/audio/audio.h"
#include "platform/render/render.h"

namespace eg {

void StarBikeController::describe(Fields& f) {
  describeShared(f);
  f("body", body)("astronaut", astronaut)("blaster", gun.gun)("blasterSound", gun.sound)("gunSpeed", gunSpeed)
   ("relaxAngle", relaxAngle);
  f("bulletPrefab", bulletPrefab).required();
}

void StarBikeController::scatterParts(std::vector<Scatter>& out) {
  // The halving is done in integers, so a strength of 7 gives 3, not 3.5.
  const float s = strength, half = float(strength / 2);
  out = {{astronaut, {float(x1), half}}, {body, {float(x2), -s}}, {gun.gun, {half, float(y1)}}};
}

// The bike shows its explosion on its own picture, not on its body.
void StarBikeController::explode() {
  if (auto* sr = object().getComponent<SpriteRenderer>()) sr->sprite = bang;
}

void StarBikeController::switchOffWreck() {
  if (auto* sr = object().getComponent<SpriteRenderer>()) sr->sprite = nullptr;
}

}  // namespace eg
