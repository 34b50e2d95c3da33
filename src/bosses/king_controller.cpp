#include "bosses/king_controller.h"

#include <cmath>

#include "bosses/big_robot_controller.h"
#include "core/bullet.h"
#include "core/level_door.h"
#include "core/class_wide.h"
#include "core/names.h"
#include "platform/base/math.h"
#include "platform/services/loop.h"

namespace eg {

namespace {
constexpr float kReach = 1;            // m either side below him
constexpr float kThrowEvery = 2;       // s at least between throws
constexpr uint8_t kLeftSwing = 100, kRightSwing = 90;   // degrees/s, the arms' idle swing
constexpr float kWindUp = 80;          // degrees/s
constexpr float kReturn = 100;         // degrees/s
// The throw, in degrees of the arm's world angle: it winds up while inside its wind-up arc,
// lets go at its edge, and comes back while inside its return arc; the right arm's are the
// left's mirrored.
constexpr ArcThroughZero kLeftWindUp{345, 50}, kRightWindUp{310, 15};     // -15..50, -50..15
constexpr ArcThroughZero kLeftReturn{350, 60}, kRightReturn{300, 10};     // -10..60, -60..10
constexpr float kRelease = 0.5f;       // m out from the arm
constexpr HeroBulletDamage kDamage{2, 6, 10};
}  // namespace

void KingController::describe(Fields& f) {
  f("bombPrefab", bombPrefab).required();
  f("leftArm", leftArm).required();
  f("rightArm", rightArm).required();
  f("power", power);
}

void KingController::onFirstFrame() { player = scene().find(obj::Player); }

void KingController::everyFrame() {
  rateTimer += game().time().frameTime();
  // Once the hero is gone (the closing movie) there is nobody to throw at.
  GameObject* hero = player.live();
  if (hero) difference = object().position().x - hero->position().x;
  if (fire && power) {
    ThroughBomb();
    return;
  }
  if (!fire && hero && power && std::fabs(difference) < kReach && rateTimer > kThrowEvery) {
    fire = true;
    // King minus hero: at king x 2 and hero x 2.5 the difference is -0.5, so side is -1 and
    // leftArm throws to the right.
    side = difference < 0 ? -1 : 1;
    isInstantiate = false;
    rateTimer = 0;
    return;
  }
  if (leftArm) turnUpLeft = BigRobotController::RotateArms(*leftArm, false, turnUpLeft, kLeftSwing);
  if (rightArm) turnUpRight = BigRobotController::RotateArms(*rightArm, true, turnUpRight, kRightSwing);
}

void KingController::ThroughBomb() {
  GameObject* arm = side < 0 ? leftArm : rightArm;
  if (!arm) { fire = false; return; }
  float z = angle360(arm->angle());
  float dt = game().time().frameTime();
  bool left = side < 0;
  bool inWindUp = (left ? kLeftWindUp : kRightWindUp).holds(z);
  bool inReturn = (left ? kLeftReturn : kRightReturn).holds(z);
  if (!isInstantiate && inWindUp) {
    arm->setAngle(arm->angle() + (left ? kWindUp : -kWindUp) * dt);
  } else if (!isInstantiate) {
    Vec3 p = arm->position();
    scene().clone(bombPrefab, Vec3(p.x + (left ? kRelease : -kRelease), p.y, 0));
    isInstantiate = true;
  } else if (inReturn) {
    arm->setAngle(arm->angle() + (left ? -kReturn : kReturn) * dt);
  } else {
    fire = false;
  }
}

void KingController::onOverlapBegin(GameObject& other) {
  int damage = takeHeroBullet(other, kDamage);
  Vec3 p = object().position();
  reportHit(scene(), {Foe::King, Vec3(p.x, p.y, 0), 0, damage});
}

}  // namespace eg
