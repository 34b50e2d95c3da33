/*
 * Sinks until it is no more than kAboveShip over the ship and holds there; once forward is set, it
 * leaves and is destroyed left of kGoneX.
 */
#include "city/police_car_chase.h"

#include "platform/services/loop.h"

namespace eg {

void PoliceCarChase::everyFrame() {
  float dt = game().time().frameTime();
  if (!forward) {
    GameObject* ship = spaceShip.get();
    if (ship && object().position().y - ship->position().y > kAboveShip)
      object().translate(Vec3(0, -kSinkSpeed * dt, 0), Space::Self);
    return;
  }
  object().translate(Vec3(-kLeaveSpeed * dt, 0, 0), Space::Self);
  if (object().position().x < kGoneX) scene().destroy(object());
}

}  // namespace eg
