#include "ground/enemy_ground.h"

#include <algorithm>
#include <cmath>

#include "core/bullet.h"
#include "core/names.h"
#include "core/scores_popup.h"
#include "core/character.h"
#include "core/class_wide.h"
#include "ground/scenario_1.h"
#include "platform/audio.h"
#include "platform/loop.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"

namespace eg {

namespace {
constexpr float kMoveForce = 1200;
constexpr float kMuzzle = 0.9f;
}  // namespace

void EnemyGround::describe(Fields& f) {
  f("blasterShotSound", blasterShotSound)("deathMode", deathMode)("isBlaster", isBlaster)("onRoof", onRoof)
   ("roofSide", roofSide)("playerOffset", playerOffset)("isOn", isOn)("lives", lives)
   ("groundLayer", groundLayer).required();
  f("bulletPrefab", bulletPrefab).required();
  f("aspirinePrefab", aspirinePrefab).required();
  f("bulletsPrefab", bulletsPrefab).required();
  f("coinPrefab", coinPrefab).required();
  f("speed", speed)("shootingRate", shootingRate);
}

void EnemyGround::onCreate() {
  rb_ = object().getComponent<Rigidbody>();
  anim_ = object().getComponent<Animator>();
  sr_ = object().getComponent<SpriteRenderer>();
  capsule_ = object().getComponent<CapsuleCollider>();
  rigLeft_ = object().child("Left");
  rigRight_ = object().child("Right");
  // Every renderer of the soldier fades together.
  auto collect = [&](auto& self, GameObject& o) -> void {
    o.getComponents(parts_);
    for (auto* c : o.children()) self(self, *c);
  };
  collect(collect, object());
  character = scene().find(obj::Player);
  face(false);
}

void EnemyGround::onFirstFrame() {
  start("Attack", Attack());
  playerOffset += game().random().range(1.0f, 2.0f);
}

Routine EnemyGround::Attack() {
  for (;;) {
    co_await seconds(2.5);
    fire = !fire;
    myTime = 0;
  }
}

void EnemyGround::everyPhysicsStep() { CheckGround(); }

void EnemyGround::CheckGround() {
  onGround = scene().physics().overlapCircle(object().position().xy(), 0.8f, groundLayer);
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
  if (faced_ && flipped == flipped_) return;
  faced_ = true;
  flipped_ = flipped;
  if (rigLeft_) rigLeft_->setActive(!flipped);
  if (rigRight_) rigRight_->setActive(flipped);
}

void EnemyGround::groundAI() {
  Vec3 p = object().position();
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
  if (std::fabs(p.x - hx) <= playerOffset) horizontal = 0;
  else horizontal = hx < p.x ? -1 : 1;
}

void EnemyGround::Move() {
  if (!rb_) return;
  Vec2 r = object().right();
  rb_->addForce(r * (float(horizontal) * kMoveForce * game().time().frameTime()));
  Vec2 v = rb_->velocity();
  v.x = std::clamp(v.x, -speed, speed);
  rb_->setVelocity(v);
}

void EnemyGround::AlienManagement() {
  if (lives > 0) {
    if (onRoof) upMode = object().position().y > 0;
    if (onGround && horizontal != 0) {
      if (rb_) rb_->setLinearDrag(10);
      Move();
      if (anim_) anim_->setInteger("State", 1);
    }
    if (!onGround) {
      if (rb_) rb_->setLinearDrag(0);
      if (anim_) anim_->setInteger("State", 2);
    }
    if (fire) {
      myTime += game().time().frameTime();
      if (!isBlaster) {
        Shot();
        fire = false;
      } else if (myTime > shootingRate) {
        Shot();
        myTime = 0;
      }
    } else {
      myTime = 0;
    }
    if (horizontal == 0 && onGround && anim_) anim_->setInteger("State", 0);
    if (object().position().y < -8) lives = 0;
    return;
  }
  if (!healthUFOSubtracted) {
    payDeath();
    dropGift();
    if (rb_) rb_->setSimulated(false);
    if (capsule_) capsule_->setEnabled(false);
    if (anim_) anim_->setInteger("State", 4);
    healthUFOSubtracted = true;
  }
  Death();
}

void EnemyGround::Shot() {
  if (!character) return;
  Vec3 p = object().position();
  Vec3 h = character->position();
  if (std::fabs(h.y - p.y) < 1 && std::fabs(h.x - p.x) < 10) {
    scene().clone(bulletPrefab, Vec3(p.x + offset, p.y + 0.14f, p.z), shotAngle);
    if (blasterShotSound) blasterShotSound->play();
  }
}

void EnemyGround::payDeath() {
  Vec3 p = object().position();
  switch (deathMode) {
    case 1: state::UFOAlienController::livesUFO -= 2; break;
    case 2: state::Scenario_1::lives -= 5; break;
    case 3: state::Scenario_8::lives -= 5; break;
    case 4: state::Scenario_10::lives -= 4; break;
    case 5:
      spawnScores(scene(), p, 10);
      break;
    default: break;
  }
}

void EnemyGround::dropGift() {
  Random& rnd = game().random();
  Vec3 p = object().position();
  x = rnd.range(-0.5f, 0.5f);
  Vec3 at(p.x + x, p.y, 0);
  if (rnd.range(0, 2) == 0) {
    scene().clone(aspirinePrefab, at);
  } else if (rnd.range(0, 1) == 0) {
    scene().clone(bulletsPrefab, at);
  } else if (rnd.range(0, 1) == 0) {
    scene().clone(coinPrefab, at);
  } else {
    scene().clone(coinPrefab, Vec3(at.x - 0.25f, at.y, 0));
    scene().clone(coinPrefab, Vec3(at.x + 0.25f, at.y, 0));
  }
}

void EnemyGround::Fly() {
  // Only acts in the frame of death, while the body is still simulated.
  if (rb_ && rb_->isSimulated()) rb_->addForce(Vec2(0, 15));
  if (object().position().y > 7) scene().destroy(object());
}

void EnemyGround::Death() {
  float dt = game().time().frameTime();
  deathTimer += dt;
  if (deathTimer <= 1.5f) return;
  object().translate(Vec3(0, 2 * dt, 0), Space::World);
  if (alpha >= 0) {
    for (auto* r : parts_) r->color = Color{r->color.r, r->color.g, r->color.b, alpha};
    alpha -= 0.2f * dt;
  } else {
    scene().destroy(object());
  }
}

void EnemyGround::onOverlapBegin(GameObject& other) { lives -= takeHeroBullet(other, {25, 100, 200}); }

}  // namespace eg
