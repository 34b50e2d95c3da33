/*
 * Drives a gun carriage that patrols, aims and fires, then falls away when its lives run out. Each
 * frame picks the mode: a hero in range is attacked, otherwise the barrel relaxes and MoveGun
 * settles the direction. The physics step makes the same range test and does the moving, so the
 * carriage stands still while it attacks. Attacking clears isDirectionSet, so the next patrol
 * chooses its direction again.
 */
#include "bosses/security_gun_rotatable.h"

#include <algorithm>
#include <cmath>

#include "core/level_door.h"
#include "core/class_wide.h"
#include "core/look_at.h"
#include "core/names.h"
#include "core/play_area.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/base/random.h"

namespace eg {

namespace {
constexpr float kNear = 5;                  // m: closer than this it attacks
constexpr float kPatrolEnd = 5;             // m either side of the middle
constexpr float kPatrolSpeed = 1;           // m/s
constexpr Vec2 kFallVelocity{1, -3};        // m/s once destroyed
constexpr float kFallSpin = -200;           // degrees per second
constexpr HeroBulletDamage kFinalDamage{1, 4, 10};

// The shorter way from angle a to b, in degrees.
float towards(float a, float b, float t) {
  // For a positive sum this wraps the difference into -180 to 180. From 350 to -90 the sum is 100,
  // so d is -80 and a full step ends at 270, the same heading.
  float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
  return a + d * t;
}
}  // namespace

void SecurityGunRotatable::describe(Fields& f) {
  f("gun", gun).required();
  f("muzzle", muzzle).required();
  f("bulletPrefab", bulletPrefab).required();
  f("boom", boom)("deadSound", deadSound)("lives", lives)("shootingRate", shootingRate)
   ("relaxAngle", relaxAngle)("gunSpeed", gunSpeed);
}

void SecurityGunRotatable::onFirstFrame() {
  rb = object().getComponent<Rigidbody>();
  player = scene().find(obj::Player);
}

// Nobody to aim at once the hero is gone (the closing movie destroys him).
GameObject* SecurityGunRotatable::hero() const { return player.live(); }

bool SecurityGunRotatable::heroNear() const {
  GameObject* h = hero();
  if (!h) return false;
  Vec3 d = h->position() - object().position();
  // Squares are compared to spare the root. The test is strict: offsets of 3 and 4 m give 25,
  // which still counts as away.
  return d.x * d.x + d.y * d.y + d.z * d.z < kNear * kNear;
}

void SecurityGunRotatable::everyFrame() {
  if (lives <= 0) {
    dieOnce();
    float dt = game().time().frameTime();
    if (object().position().y > play_area::kBottom) {
      object().translate(Vec3(kFallVelocity * dt, 0), Space::World);
      object().rotate(kFallSpin * dt);
    } else {
      scene().destroy(object());
    }
    return;
  }
  if (heroNear()) {
    Attack();
    isDirectionSet = false;
  } else {
    BlastersRelax();
    MoveGun();
  }
}

void SecurityGunRotatable::onKilled() {
  if (rb) rb->clearConstraints();
  if (deadSound) deadSound->play();
  isSet = true;
}

void SecurityGunRotatable::Attack() {
  gunTimer += game().time().frameTime();
  if (!gun || !hero()) return;
  // The timer runs on while the barrel turns, so a gun that has waited past shootingRate fires in
  // the very frame it comes on target.
  blasterLooking = LookAtCharacter(*gun, *hero(), gunSpeed);
  if (gunTimer > shootingRate && blasterLooking) {
    GameObject* from = muzzle ? muzzle : gun;
    scene().clone(bulletPrefab, from->position(), from->angle());
    if (boom) boom->play();
    gunTimer = 0;
  }
}

void SecurityGunRotatable::BlastersRelax() {
  if (!gun) return;
  // The cap at 1 keeps a long frame from swinging the barrel past its rest angle. With gunSpeed 30
  // at 60 frames a second t is 0.5, and the two passes leave a quarter of the turn.
  float t = std::min(game().time().frameTime() * float(gunSpeed), 1.0f);
  for (int i = 0; i < 2; ++i) gun->setAngle(towards(gun->angle(), relaxAngle, t));
}

void SecurityGunRotatable::MoveGun() {
  if (!isDirectionSet) {
    direction = game().random().range(0, 1) == 1 ? -1 : 1;
    isDirectionSet = true;
  }
  float x = object().position().x;
  if (x > kPatrolEnd) direction = -1;
  else if (x < -kPatrolEnd) direction = 1;
}

void SecurityGunRotatable::everyPhysicsStep() {
  if (lives <= 0 || !rb || heroNear()) return;
  Vec2 p = rb->position();
  rb->movePosition(Vec2(p.x + float(direction) * kPatrolSpeed * game().time().physicsStep(), p.y));
}

void SecurityGunRotatable::onOverlapBegin(GameObject& other) {
  const std::string& t = other.tag();
  int paid = t == tag::PlayerBullet ? kFinalDamage.simple
           : t == tag::PlayerBulletRound ? kFinalDamage.round
           : t == tag::PlayerBulletRocket ? kFinalDamage.rocket : 0;
  // The report carries paid, taken from kFinalDamage by the bullet's tag, not the result of
  // takeHit, which only decides whether there is a report.
  if (takeHit(other) <= 0) return;
  Vec3 p = object().position();
  reportHit(scene(), {Foe::PatrolGun, Vec3(p.x, p.y, 0), 0, paid});
}

}  // namespace eg
