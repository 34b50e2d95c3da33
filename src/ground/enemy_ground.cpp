#include "ground/enemy_ground.h"

#include <algorithm>
#include <cmath>

#include "core/bullet.h"
#include "core/names.h"
#include "core/play_area.h"
#include "core/character.h"
#include "core/level_door.h"
#include "core/fire_timer.h"
#include "core/ground_probe.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/base/random.h"
#include "platform/render/render.h"

namespace eg {

namespace {
constexpr float kMoveForce = 1200;        // N per second of frame time, towards the hero
constexpr float kMuzzle = 0.9f;           // m from the body's centre to the gun
constexpr float kMuzzleHeight = 0.14f;    // m
constexpr float kAttackPhase = 2.5f;      // s of firing, then as long of holding fire
constexpr float kWalkDrag = 10;
constexpr GroundProbe kGround{0.8f};      // m
constexpr float kAimHeight = 1;           // m: fires only at a hero this close in height...
constexpr float kAimReach = 10;           // m: ...and in range
constexpr float kFlyForce = 15;           // N up in the frame of a death above the roofs
constexpr Enemy::FadeOut kFadeOut{1.5f, 2, 0.2f};   // s still, m/s rising, alpha/s
constexpr float kGiftSpread = 0.5f;       // m either side
}  // namespace

void EnemyGround::describe(Fields& f) {
  f("blasterShotSound", blasterShotSound)("deathMode", deathMode)("isBlaster", isBlaster)("onRoof", onRoof)
   ("roofSide", roofSide)("playerOffset", playerOffset)("isOn", isOn)("lives", lives)
   ("groundLayer", groundLayer).required();
  f("bulletPrefab", bulletPrefab).required();
  gifts.describe(f);
  f("speed", speed)("shootingRate", shootingRate);
}

void EnemyGround::onCreate() {
  rb_ = object().getComponent<Rigidbody>();
  anim_ = object().getComponent<Animator>();
  sr_ = object().getComponent<SpriteRenderer>();
  capsule_ = object().getComponent<CapsuleCollider>();
  rigLeft_ = object().child("Left");
  rigRight_ = object().child("Right");
  gatherRenderers();
  character = scene().find(obj::Player);
  // Must follow the rig lookups, since face() switches the rigs.
  face(false);
}

void EnemyGround::onFirstFrame() {
  start("Attack", Attack());
  // The random extra makes soldiers with the same offset stop at different distances from the
  // hero.
  playerOffset += game().random().range(1.0f, 2.0f);
}

Routine EnemyGround::Attack() {
  for (;;) {
    co_await seconds(kAttackPhase);
    fire = !fire;
    myTime = 0;
  }
}

void EnemyGround::everyPhysicsStep() { CheckGround(); }

void EnemyGround::CheckGround() {
  onGround = kGround.touches(object(), groundLayer);
}

void EnemyGround::everyFrame() {
  if (!isOn || state::Character::lives <= 0) return;
  if (lives <= 0) {
    horizontal = 0;
    fire = false;
    // A soldier killed above the top is removed, but its death is still paid this frame.
    Fly();
  } else {
    groundAI();
  }
  AlienManagement();
}

void EnemyGround::face(bool flipped) {
  if (sr_) sr_->flipX = flipped;
  // The rigs are switched only on a change; until faced_ is set a call goes through whatever
  // flipped_ holds.
  if (faced_ && flipped == flipped_) return;
  faced_ = true;
  flipped_ = flipped;
  if (rigLeft_) rigLeft_->setActive(!flipped);
  if (rigRight_) rigRight_->setActive(flipped);
}

void EnemyGround::groundAI() {
  Vec3 p = object().position();
  // On a roof the soldier marches along roofSide and ignores where the hero is. upMode was set by
  // AlienManagement() in an earlier frame.
  if (upMode) {
    horizontal = roofSide;
    if (roofSide == -1) {
      face(false);
      shotAngle = 180;
    } else {
      face(true);
      shotAngle = 0;
    }
    // On a roof the muzzle offset is not mirrored.
    offset = kMuzzle;
    return;
  }
  if (!character) return;
  float hx = character->position().x;
  if (hx < p.x) {
    face(false);
    shotAngle = 180;
    offset = -kMuzzle;
  } else {
    face(true);
    shotAngle = 0;
    offset = kMuzzle;
  }
  // Inside playerOffset the soldier stands but still faces the hero: with an offset of 6 and the
  // hero at x 0, it walks left from x 9 and halts once x is 6 or less.
  if (std::fabs(p.x - hx) <= playerOffset) horizontal = 0;
  else horizontal = hx < p.x ? -1 : 1;
}

void EnemyGround::Move() {
  if (!rb_) return;
  Vec2 r = object().right();
  rb_->addForce(r * (float(horizontal) * kMoveForce * game().time().frameTime()));
  Vec2 v = rb_->velocity();
  // Only x is limited, so the speed of a fall is left alone.
  v.x = std::clamp(v.x, -speed, speed);
  rb_->setVelocity(v);
}

void EnemyGround::AlienManagement() {
  if (lives > 0) {
    // A roof soldier that drops to y 0 or below leaves roof mode and hunts the hero from the next
    // frame.
    if (onRoof) upMode = object().position().y > 0;
    if (onGround && horizontal != 0) {
      if (rb_) rb_->setLinearDrag(kWalkDrag);
      Move();
      if (anim_) anim_->setInteger("State", 1);
    }
    if (!onGround) {
      // Without this the walking drag would also slow the fall; it returns with the next step on
      // the ground.
      if (rb_) rb_->setLinearDrag(0);
      if (anim_) anim_->setInteger("State", 2);
    }
    // Clearing fire makes the next toggle in Attack() set it again, so this soldier tries a shot
    // every 2.5 s, not every 5. The try is spent even if Shot() finds the hero out of reach.
    if (fire && !isBlaster) {   // a single shot per firing phase
      Shot();
      fire = false;
    } else if (fire) {
      if (fireRateElapsed(myTime, game().time().frameTime(), shootingRate)) Shot();
    } else {
      myTime = 0;
    }
    if (horizontal == 0 && onGround && anim_) anim_->setInteger("State", 0);
    // A fall out of the area counts as a death, handled from the next frame on.
    if (play_area::belowBottom(object().position())) lives = 0;
    return;
  }
  dieOnce();
  Death();
}

void EnemyGround::onKilled() {
  payDeath();
  Vec3 p = object().position();
  x = game().random().range(-kGiftSpread, kGiftSpread);
  dropGift(scene(), game().random(), gifts, GiftOdds{}, Vec3(p.x + x, p.y, 0));
  // This also ends the upward push in Fly(), which checks isSimulated().
  if (rb_) rb_->setSimulated(false);
  if (capsule_) capsule_->setEnabled(false);
  if (anim_) anim_->setInteger("State", 4);
}

void EnemyGround::Shot() {
  if (!character) return;
  Vec3 p = object().position();
  Vec3 h = character->position();
  if (std::fabs(h.y - p.y) < kAimHeight && std::fabs(h.x - p.x) < kAimReach) {
    // With the soldier at x 3 and the hero to its left, offset -0.9 starts the bullet at x 2.1,
    // flying at 180 degrees.
    scene().clone(bulletPrefab, Vec3(p.x + offset, p.y + kMuzzleHeight, p.z), shotAngle);
    if (blasterShotSound) blasterShotSound->play();
  }
}

// The level it is in pays what deathMode names.
void EnemyGround::payDeath() {
  Vec3 p = object().position();
  reportDeath(scene(), {Foe::FootSoldier, Vec3(p.x, p.y, 0), deathMode});
}

void EnemyGround::Fly() {
  // Only acts in the frame of death, while the body is still simulated.
  if (rb_ && rb_->isSimulated()) rb_->addForce(Vec2(0, kFlyForce));
  if (play_area::aboveTop(object().position())) scene().destroy(object());
}

void EnemyGround::Death() { fadeOut(kFadeOut, deathTimer, alpha); }

void EnemyGround::onOverlapBegin(GameObject& other) { takeHit(other); }

}  // namespace eg
