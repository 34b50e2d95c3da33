/*
 * Steers a bomber by comparing its position with the ship's and setting verticalShip, and hands
 * its bomb over by setting a flag that the bomb itself acts on. It also supplies the bomber's side
 * of the wreck: the parts to scatter, the bang picture and the hiding of the body. Movement and
 * StarShipExit are static, so other ships can use them without a bomber.
 */
#include "space/bomber_controller.h"

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/base/random.h"
#include "platform/render/render.h"
#include "space/bomb.h"

namespace eg {

namespace {
constexpr float kAlignWithin = 0.5f;
// Lying above kDodgeWithin, this leaves a band from 4.5 to 6 units in which the bomber flies level
// at any height.
constexpr float kAlignFrom = 6;
constexpr float kReleaseRightOf = -4;
constexpr float kDodgeWithin = 4.5f;
constexpr float kExitWithin = 4;
}  // namespace

void BomberController::Movement(int8_t horizontalShip, int8_t verticalShip, uint8_t speed, Rigidbody* rb) {
  if (!rb) return;
  const float dt = rb->game().time().frameTime();
  rb->movePosition(rb->position() + Vec2(dt * float(speed) * float(horizontalShip),
                                         dt * kVerticalSpeed * float(verticalShip)));
}

int8_t BomberController::StarShipExit(float myPositionY, float playerPositionY, int8_t verticalShip) {
  (void)verticalShip;   // the way out depends on the heights alone
  // Heights 2 and 0 give 1 (climb), 0 and 1 give -1 (dive), 5 and 0 give 0. Equal heights give -1,
  // so a bomber level with the ship still moves away.
  if (std::fabs(myPositionY - playerPositionY) >= kExitWithin) return 0;
  return myPositionY > playerPositionY ? 1 : -1;
}

void BomberController::describe(Fields& f) {
  describeShared(f);
  f("body", body)("wheels", wheels)("engine", engine)("bomb", bombAtStart_);
}

void BomberController::onFirstFrame() {
  bomb = bombAtStart_;
  Random& r = game().random();
  x1 = int8_t(r.range(-int(strength), int(strength) - 1));
  y2 = int8_t(r.range(-int(strength), int(strength) - 1));
  StarShip::onFirstFrame();
}

void BomberController::scatterParts(std::vector<Scatter>& out) {
  const float s = strength;
  out = {{wheels, {float(x1), -s}}, {engine, {-s, float(y2)}}};
}

// isShot is set even when the bomb is gone, so neither fly nor explode tries to release it again.
void BomberController::Release() {
  isShot = true;
  // A bomb that struck the ship while hanging has burst and gone.
  if (GameObject* b = bomb.get())
    if (auto* c = b->getComponent<Bomb>()) c->isStart = true;
}

// dx is positive while the ship is to the right, and dy is positive while the bomber is the higher
// one. A ship already passed has a negative dx and so falls to the last branch, the dodge.
void BomberController::fly() {
  const Vec3 me = object().position(), ship = playerPosition();
  const float dx = ship.x - me.x, dy = me.y - ship.y;
  if (dy < -kAlignWithin && dx > kAlignFrom) {
    verticalShip = 1;
  } else if (dy > kAlignWithin && dx > kAlignFrom) {
    verticalShip = -1;
  } else if (dx >= kDodgeWithin) {
    // With the bomber at (-2, 1) and the ship at (6, 1.2), dx is 8 and dy is -0.2, so the bomb
    // goes. That frame leaves verticalShip as it was; a later one finds isShot set and levels off.
    if (dx > kAlignFrom && me.x > kReleaseRightOf && !isShot) Release();
    else verticalShip = 0;
  } else {
    verticalShip = StarShipExit(me.y, ship.y, verticalShip);
  }
}

void BomberController::explode() {
  if (body)
    if (auto* sr = body->getComponent<SpriteRenderer>()) sr->sprite = bang;
  // A bomb still hanging is let go, so it flies on by itself instead of staying with the wreck.
  if (!isShot) Release();
}

void BomberController::switchOffWreck() {
  if (body) body->setActive(false);
}

}  // namespace eg
