#include "core/landing_gear.h"

#include <cmath>

#include "platform/base/math.h"
#include "platform/scene/scene.h"

namespace eg {

namespace {
// Moves part by speed along its own up axis while it is above (speed < 0) or below (speed > 0)
// until; true if it moved.
bool slide(GameObject* part, float speed, float dt, float until) {
  if (!part) return false;
  float y = part->localPosition().y;
  if (!(speed < 0 ? y > until : y < until)) return false;
  part->translate(Vec3(0, speed * dt, 0), Space::Self);
  return true;
}
}  // namespace

bool LandingGear::lower(float dt) {
  slide(gondola, -kGearSpeed, dt, kGondolaDown);
  return !slide(support, -kGearSpeed, dt, kSupportDown);
}

void LandingGear::raise(float dt) {
  slide(gondola, kGearSpeed, dt, kGondolaUp);
  slide(support, kGearSpeed, dt, kSupportUp);
}

float LandingGear::doorAngle() const {
  return angle360(door->localAngle());
}

bool LandingGear::openDoor(float dt) {
  if (!door) return true;
  float a = doorAngle();
  if (!(a > kDoorOpen || a < kDoorShutBelow)) return true;
  door->rotate(-kDoorSpeed * dt);
  return false;
}

void LandingGear::closeDoor(float dt) {
  if (!door) return;
  float a = doorAngle();
  if (a > kDoorClosing || a < kDoorClosed) door->rotate(kDoorSpeed * dt);
}

}  // namespace eg
