#include "city/arrival.h"

#include <algorithm>
#include <cmath>

#include "city/state/scenario_8.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"

namespace eg {

void Arrival::describe(Fields& f) {
  f("bottomEngine", bottomEngine)("backEngine", backEngine);
  f("gondola", gondola).required();
  f("support", support).required();
  f("door", door).required();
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
    float c = std::clamp(15 * step, 0.0f, 1.0f);
    object().setLocalScale(Vec2(s.x + 0.008f * c, s.y + 0.008f * c));
  }
  Vec2 p = rb->position();
  if (p.y > kLandedY) {
    rb->movePosition(p + Vec2(-6.2f * step, -0.2f * step));
  } else {
    if (bottomEngine) bottomEngine->setActive(false);
    if (backEngine) backEngine->setActive(false);
  }
}

void Arrival::everyFrame() {
  if (landing) LandingGears();
}

float Arrival::doorAngle() const {
  float a = std::fmod(door->localAngle(), 360.0f);
  return a < 0 ? a + 360 : a;
}

void Arrival::LandingGears() {
  if (object().position().x >= kGearsFromX) return;
  float dt = game().time().frameTime();
  if (gondola->localPosition().y > kGondolaDown) gondola->translate(Vec3(0, -kGearSpeed * dt, 0), Space::Self);
  if (support->localPosition().y > kSupportDown) {
    support->translate(Vec3(0, -kGearSpeed * dt, 0), Space::Self);
    return;
  }
  float a = doorAngle();
  if (a > 243 || a < 5) door->rotate(-kDoorSpeed * dt);
  else state::Scenario_8::isLanded = true;
}

}  // namespace eg
