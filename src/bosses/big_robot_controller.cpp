#include "bosses/big_robot_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/level_door.h"
#include "core/bullet.h"
#include "core/character.h"
#include "core/look_at.h"
#include "core/names.h"
#include "platform/audio/audio.h"
#include "platform/base/math.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"

namespace eg {

namespace {
constexpr HeroBulletDamage kArmour{2, 8, 20};   // lives per hit: simple, round, rocket
constexpr uint8_t kHeadTurn = 7;       // the head's turn rate, as LookAtCharacter takes it
constexpr uint8_t kArmSwing = 5;       // degrees/s
// The arms' swing, in degrees of world angle: a right arm turns up (clockwise) while inside
// kRightUp and back while inside kRightDown; a left arm's arcs are the mirror.
constexpr ArcThroughZero kRightUp{350, 15}, kRightDown{345, 10};   // -10..15, -15..10
constexpr ArcThroughZero kLeftUp = kRightDown, kLeftDown = kRightUp;
constexpr float kAimFor = 0.2f;        // s looking at the hero before the laser shows
constexpr float kFireAfter = 1;        // s looking: the charge falls where the hero stands
constexpr float kHeadFallsTo = -1.5f;  // m, then it bursts
constexpr float kHeadFall = 3;         // m/s
}  // namespace

bool BigRobotController::RotateArms(GameObject& arm, bool isRight, bool turnUp, uint8_t speed) {
  auto z = [&arm] { return angle360(arm.angle()); };
  auto inner = [&](float a) { return (isRight ? kRightUp : kLeftUp).holds(a); };
  auto outer = [&](float a) { return (isRight ? kRightDown : kLeftDown).holds(a); };
  const float up = isRight ? -1.0f : 1.0f;
  const float step = float(speed) * arm.game().time().frameTime();
  if (turnUp && inner(z())) {
    arm.setAngle(arm.angle() + up * step);
    return true;
  }
  if (!outer(z())) return !turnUp;
  if (turnUp) return false;
  arm.setAngle(arm.angle() - up * step);
  return false;
}

void BigRobotController::describe(Fields& f) {
  f("leftArm", leftArm).required();
  f("rightArm", rightArm).required();
  f("headParent", headParent).required();
  f("head", head).required();
  f("eyeParent", eyeParent).required();
  f("explosive", explosive).required();
  f("broken", broken)("explotion", explotion)("isOn", isOn)("wreck", wreck);
}

void BigRobotController::onFirstFrame() {
  activated = object().getComponent<AudioSource>();
  player = scene().find(obj::Player);
  lr = object().getComponent<LineRenderer>();
  showLaser(false);
}

void BigRobotController::showLaser(bool on) {
  if (lr) lr->visible = on;
}

void BigRobotController::breakDown() {
  if (!isBroken) {
    if (broken) broken->play();
    isBroken = true;
    showLaser(false);   // the eye goes with the head
    if (wreck) wreck->setActive(true);
  }
  if (isHeadDestroyed || !headParent) return;
  if (headParent->position().y > kHeadFallsTo) {
    headParent->translate(Vec3(0, -kHeadFall * game().time().frameTime(), 0), Space::World);
  } else {
    headParent->setActive(false);
    if (explotion) explotion->play();
    isHeadDestroyed = true;
  }
}

void BigRobotController::everyFrame() {
  if (lives <= 0) {
    breakDown();
    return;
  }
  if (Character::lives <= 0 || !isOn) return;
  if (head && player) isLooking = LookAtCharacter(*head, *player, kHeadTurn);
  if (leftArm) turnUp = RotateArms(*leftArm, false, turnUp, kArmSwing);
  if (rightArm) turnUp = RotateArms(*rightArm, true, turnUp, kArmSwing);
  if (isLooking && player) {
    shotTimer += game().time().frameTime();
    if (shotTimer > kAimFor) {
      showLaser(true);
      if (lr && eyeParent) {
        lr->start = eyeParent->position() + addPosition;
        lr->end = player->position() + addPosition;
      }
      if (shotTimer > kFireAfter) {
        scene().clone(explosive, player->position());
        showLaser(false);
        shotTimer = 0;
      }
    }
  } else {
    shotTimer = 0;
    showLaser(false);
  }
  if (!isActivated) {
    if (activated) activated->play();
    isActivated = true;
  }
}

// Hits count from the start, on the way down too; a broken robot takes no more.
void BigRobotController::onOverlapBegin(GameObject& other) {
  if (lives <= 0) return;
  int damage = takeHeroBullet(other, kArmour);
  if (!damage) return;
  lives = int8_t(std::max(int(std::numeric_limits<int8_t>::min()), int(lives) - damage));
  Vec3 p = object().position();
  reportHit(scene(), {Foe::BigRobot, Vec3(p.x, p.y, 0), 0, damage});
}

}  // namespace eg
