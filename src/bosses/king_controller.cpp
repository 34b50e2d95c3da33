#include "bosses/king_controller.h"

#include <cmath>

#include "bosses/big_robot_controller.h"
#include "core/bullet.h"
#include "core/level_door.h"
#include "core/class_wide.h"
#include "core/names.h"
#include "platform/services/loop.h"

namespace eg {

namespace {
constexpr float kReach = 1;            // m either side below him
constexpr float kThrowEvery = 2;       // s at least between throws
constexpr uint8_t kLeftSwing = 100, kRightSwing = 90;
constexpr float kWindUp = 80;          // degrees per second
constexpr float kReturn = 100;
constexpr float kRelease = 0.5f;       // m out from the arm
constexpr HeroBulletDamage kDamage{2, 6, 10};

float worldZ(const GameObject& arm) {
  float a = std::fmod(arm.angle(), 360.0f);
  return a < 0 ? a + 360 : a;
}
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
  float z = worldZ(*arm);
  float dt = game().time().frameTime();
  bool left = side < 0;
  bool inWindUp = left ? (z > 345 || z < 50) : (z > 310 || z < 15);
  bool inReturn = left ? (z > 350 || z < 60) : (z > 300 || z < 10);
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
