/*
 * Runs three small traps that react to what touches them. A ball takes its direction from its
 * angle on the first frame, then is pushed that way and held to its top speed in each physics
 * step. The switch reaches its field only by deactivating that object.
 */
#include "bosses/traps.h"

#include <cmath>

#include "core/names.h"
#include "platform/base/math.h"
#include "platform/physics/physics.h"

namespace eg {

namespace {
constexpr float kLifetime = 10;   // s a ball rolls
constexpr ArcThroughZero kFacingRight{355, 5};   // degrees: a ball placed within 5 of level rolls right
constexpr float kPush = 50;       // N along its way
}  // namespace

void IronBallController::describe(Fields& f) {
  f("explosionPrefab", explosionPrefab).required();
  f("speed", speed);
}

void IronBallController::onFirstFrame() {
  rb = object().getComponent<Rigidbody>();
  const float z = angle360(object().angle());
  // An angle of -3 becomes 357 and rolls right, while 10 lies outside the arc and rolls left.
  isRight = kFacingRight.holds(z);
  scene().destroy(object(), kLifetime);
}

void IronBallController::everyPhysicsStep() {
  if (!rb) return;
  tempVector = isRight ? Vec3(1, 0, 0) : Vec3(-1, 0, 0);
  rb->addForce(Vec2(tempVector.x * kPush, 0));
  Vec2 v = rb->velocity();
  float top = float(speed);
  if (isRight && v.x > top) rb->setVelocity(Vec2(top, v.y));
  else if (!isRight && v.x < -top) rb->setVelocity(Vec2(-top, v.y));
}

void IronBallController::onContactContinue(GameObject& other) {
  // Contact can be reported again while the ball is being destroyed; this test keeps it to one
  // explosion.
  if (other.tag() != tag::Player || object().isDestroying()) return;
  Vec3 p = object().position();
  scene().clone(explosionPrefab, Vec3(p.x, p.y, 0));
  scene().destroy(object());
}

void Field::onOverlapBegin(GameObject& other) {
  if (other.tag() == tag::PlayerBullet || other.tag() == tag::AlienBullet) scene().destroy(other);
}

void Switch::describe(Fields& f) {
  f("spriteOn", spriteOn)("spriteOff", spriteOff)("field", field);
}

void Switch::onOverlapBegin(GameObject& other) {
  // Nothing here clears on, so later steps change nothing.
  if (on || other.tag() != tag::Player) return;
  if (spriteOff) spriteOff->setActive(false);
  if (spriteOn) spriteOn->setActive(true);
  if (field) field->setActive(false);
  on = true;
}

}  // namespace eg
