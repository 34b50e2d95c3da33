/*
 * Runs the fight from three places: a routine flips fire every kPhase seconds, the frame update
 * shoots or handles the end, and the physics step moves the body. The lives are kept in the shared
 * Scenario_8 state: a hit is only reported to the scene, and both updates read the count to choose
 * between fighting and rising away. The fire flag decides the shield, the shots and whether an
 * overlap is reported as a hit.
 */
#include "city/fighting_platform_controller.h"

#include <cmath>

#include "core/names.h"
#include "city/state/scenario_8.h"
#include "core/level_door.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"

namespace eg {

namespace {
constexpr float kMuzzleX = 2;                        // m ahead of its middle
constexpr float kMuzzleHigh = 0.5f, kMuzzleLow = 0.8f;   // m below it, one bullet each
constexpr float kFollowRate = 5;                     // 1/s: the share of the height gap closed
}  // namespace

void FightingPlatformController::describe(Fields& f) {
  f("protection", protection).required();
  f("bulletPrefab", bulletPrefab).required();
  f("coinPrefab", coinPrefab).required();
  f("boom", boom)("shootingRate", shootingRate);
}

void FightingPlatformController::onFirstFrame() {
  rb = object().getComponent<Rigidbody>();
  player = scene().find(obj::Player);
  start("Attack", Attack());
}

Routine FightingPlatformController::Attack() {
  co_await seconds(kPhase);
  for (;;) {
    fire = !fire;
    if (protection) protection->setActive(!fire);
    // Each open phase waits the full shootingRate before its first pair.
    shootTimer = 0;
    co_await seconds(kPhase);
  }
}

bool FightingPlatformController::levelWithHero() const {
  if (!player) return false;
  // With the hero at y 1 the platform holds at 1.6 and counts as level between 1.4 and 1.8.
  return std::fabs(object().position().y - kHoverAbove - player->position().y) < kLevelBand;
}

// Shielded, it still stops the bullets (rockets fly on) but takes nothing.
void FightingPlatformController::onOverlapBegin(GameObject& other) {
  if (!fire) {
    takeHeroBullet(other, kDamage);
    return;
  }
  int damage = takeHit(other);
  Vec3 p = object().position();
  reportHit(scene(), {Foe::FightingPlatform, Vec3(p.x, p.y, 0), 0, damage});
}

void FightingPlatformController::onKilled() {
  Vec3 p = object().position();
  // The offsets lay the coins in a row 2.5 wide, 0.5 apart.
  if (coinPrefab)
    for (float dx : {-0.25f, 0.25f, -0.75f, 0.75f, -1.25f, 1.25f})
      scene().clone(coinPrefab, Vec3(p.x + dx, p.y, 0), 0);
  giftSpawned = true;
}

void FightingPlatformController::everyFrame() {
  Vec3 p = object().position();
  lives = state::Scenario_8::lives;
  if (lives > 0) {
    if (p.x >= kHoldX && levelWithHero()) Fire();
    return;
  }
  // Reached on every frame of the rise, not just the first after the lives run out.
  dieOnce();
  if (p.y >= kGoneY) scene().destroy(object());
}

void FightingPlatformController::Fire() {
  if (!fire) return;
  // Time counts only while the platform is open, in place and level with the hero, since Fire is
  // not called otherwise.
  shootTimer += game().time().frameTime();
  if (shootTimer <= shootingRate) return;
  Vec3 p = object().position();
  if (bulletPrefab) {
    scene().clone(bulletPrefab, Vec3(p.x + kMuzzleX, p.y - kMuzzleHigh, 0), 0);
    scene().clone(bulletPrefab, Vec3(p.x + kMuzzleX, p.y - kMuzzleLow, 0), 0);
  }
  if (boom) boom->play();
  shootTimer = 0;
}

void FightingPlatformController::everyPhysicsStep() {
  if (!rb) return;
  float step = game().time().physicsStep();
  Vec2 p = rb->position();
  if (state::Scenario_8::lives > 0) {
    if (p.x < kHoldX) {
      rb->movePosition(p + Vec2(kEnterSpeed * step, 0));
    } else if (player && !levelWithHero()) {
      float dy = player->position().y + kHoverAbove - p.y;
      // A 0.02 s step closes a tenth of the gap, so the approach slows as it nears and stops
      // inside the level band.
      rb->movePosition(p + Vec2(0, dy * kFollowRate * step));
    }
  } else if (p.y < kGoneY) {
    rb->movePosition(p + Vec2(0, kRiseSpeed * step));
  }
}

}  // namespace eg
