/*
 * Flies the ship in on the physics step and works its gear on the frame update. Both paths wait
 * for landing, which is not set here; until then the ship only sinks to kCruiseY.
 */
#include "city/arrival.h"

#include <algorithm>

#include "core/level_door.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"

namespace eg {

void Arrival::describe(Fields& f) {
  f("bottomEngine", bottomEngine)("backEngine", backEngine);
  f("gondola", gear.gondola).required();
  f("support", gear.support).required();
  f("door", gear.door).required();
  f("landing", landing);
}

void Arrival::onFirstFrame() { rb = object().getComponent<Rigidbody>(); }

void Arrival::everyPhysicsStep() {
  if (!rb) return;
  float step = game().time().physicsStep();
  Vec2 p = rb->position();
  if (p.y > kCruiseY) rb->movePosition(p + Vec2(0, -kSinkSpeed * step));
  if (landing) Flying();
}

void Arrival::Flying() {
  float step = game().time().physicsStep();
  Vec2 s = object().localScale();
  if (s.x < kFullScale) {
    // With a 0.02 s step c is 0.3, so the scale grows by 0.0024 a step.
    float c = std::clamp(15 * step, 0.0f, 1.0f);
    object().setLocalScale(Vec2(s.x + 0.008f * c, s.y + 0.008f * c));
  }
  Vec2 p = rb->position();
  if (p.y > kLandedY) {
    // Dropping from 2 to 1.7 at 0.2 a second takes 1.5 s, about 9.3 units of leftward flight.
    rb->movePosition(p + Vec2(-6.2f * step, -0.2f * step));
  } else {
    if (bottomEngine) bottomEngine->setActive(false);
    if (backEngine) backEngine->setActive(false);
  }
}

void Arrival::everyFrame() {
  if (landing) LandingGears();
}

void Arrival::LandingGears() {
  if (object().position().x >= kGearsFromX) return;
  float dt = game().time().frameTime();
  // The door is not touched until lower returns true.
  if (gear.lower(dt) && gear.openDoor(dt)) reportShipLanded(scene());
}

}  // namespace eg
