/*
 * Runs the raider from the physics step: it first descends, then follows the hero's x and switches
 * its light. Bullet overlaps lower lives between steps. Once lives reach 0 or less, the step
 * reports the death, schedules removal and only moves the body up.
 */
#include "ground/angry_ufo.h"

#include <cmath>

#include "core/bullet.h"
#include "core/level_door.h"
#include "core/names.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"

namespace eg {

namespace {
constexpr float kRemoveAfter = 3;      // s after its death
constexpr float kFlyAway = 5;          // m/s up once dead
// Smaller than kLightReach, so the chase stops with the hero already lit.
constexpr float kDeadZone = 0.4f;      // m either side of the hero
constexpr float kChase = 1.5f;         // m/s
constexpr float kHuntHeight = 2;       // m: descends until here
constexpr float kDescend = 2.5f;       // m/s
constexpr float kLightReach = 0.5f;    // m: the light is on over the hero
}  // namespace

void AngryUFO::describe(Fields& f) { f("lightUFO", lightUFO).required();
  f("lives", lives); }

void AngryUFO::onFirstFrame() {
  rb_ = object().getComponent<Rigidbody>();
  player = scene().find(obj::Player);
}

void AngryUFO::everyPhysicsStep() {
  if (!rb_) return;
  float step = game().time().physicsStep();
  Vec2 pos = rb_->position();
  if (lives <= 0) {
    // This branch repeats each step until removal; the flag keeps the death to one report.
    if (!isSpawned) {
      reportDeath(scene(), {Foe::AngryUfo, Vec3(pos.x, pos.y, 0), 0});
      scene().destroy(object(), kRemoveAfter);
      isSpawned = true;
    }
    rb_->movePosition(pos + Vec2(0, kFlyAway * step));
    return;
  }
  // Without a hero dx is 0, so it holds its x.
  float dx = player ? pos.x - player->position().x : 0;
  Vec2 target = pos;
  if (dx > kDeadZone) target.x -= kChase * step;
  else if (dx < -kDeadZone) target.x += kChase * step;
  if (pos.y > kHuntHeight) {
    // Starts from pos, not target, which drops the sideways chase until the descent is over.
    target = pos + Vec2(0, -kDescend * step);
  } else if (lightUFO) {
    bool on = std::fabs(dx) < kLightReach;
    if (lightUFO->activeSelf() != on) lightUFO->setActive(on);
  }
  rb_->movePosition(target);
}

void AngryUFO::onOverlapBegin(GameObject& other) { lives -= takeHeroBullet(other, kFlyerDamage); }

}  // namespace eg
