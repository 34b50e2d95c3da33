#include "bosses/security_gun_controller.h"

#include <cmath>

#include "core/level_door.h"
#include "core/class_wide.h"
#include "core/fire_timer.h"
#include "core/names.h"
#include "core/play_area.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"

namespace eg {

namespace {
constexpr float kWakeUp = 5;             // s before the gun acts
constexpr float kPhase = 2;              // s of firing, then as long of rest
constexpr float kAimed = 0.2f;           // m of height difference it fires within
constexpr float kMuzzle = 0.75f;         // m in front of the gun
constexpr float kBarrels = 0.16f;        // m above and below its centre
constexpr float kRailTop = -1.86f;       // m: it rises no further while firing
constexpr float kAboveHero = 0.6f;       // m: where it heads while firing
constexpr float kBelowHero = 1.4f;       // m: where it hides while resting
constexpr float kFollow = 3;             // of the remaining height per second
constexpr Vec2 kFallVelocity{1, -3};     // m/s once destroyed
constexpr float kFallSpin = -200;        // degrees per second
}  // namespace

void SecurityGunController::describe(Fields& f) {
  f("bulletPrefab", bulletPrefab).required();
  f("boom", boom)("deadSound", deadSound)("lives", lives)("shootingRate", shootingRate);
}

void SecurityGunController::onFirstFrame() {
  rb = object().getComponent<Rigidbody>();
  player = scene().find(obj::Player);
  start("Attack", Attack());
}

Routine SecurityGunController::Attack() {
  for (;;) {
    co_await seconds(kPhase);
    fire = !fire;
    shootTimer = 0;
  }
}

void SecurityGunController::everyFrame() {
  float dt = game().time().frameTime();
  timer += dt;
  if (timer > kWakeUp && lives > 0) {
    if (fire && player && std::fabs(object().position().y - player->position().y) < kAimed) Fire();
    return;
  }
  if (lives > 0) return;   // still waking up
  dieOnce();
  Vec3 p = object().position();
  if (p.y > play_area::kBottom) {
    object().translate(Vec3(kFallVelocity * dt, 0), Space::World);
    object().rotate(kFallSpin * dt);
  } else {
    scene().destroy(object());
  }
}

void SecurityGunController::onKilled() {
  if (rb) rb->clearConstraints();
  if (deadSound) deadSound->play();
  Vec3 p = object().position();
  reportDeath(scene(), {Foe::SecurityGun, Vec3(p.x, p.y, 0), 0});
  isSet = true;
}

void SecurityGunController::Fire() {
  if (!fireRateElapsed(shootTimer, game().time().frameTime(), shootingRate)) return;
  Vec3 p = object().position();
  scene().clone(bulletPrefab, Vec3(p.x + kMuzzle, p.y + kBarrels, 0));
  scene().clone(bulletPrefab, Vec3(p.x + kMuzzle, p.y - kBarrels, 0));
  if (boom) boom->play();
}

void SecurityGunController::everyPhysicsStep() {
  if (lives <= 0 || timer <= kWakeUp || !rb || !player) return;
  float dt = game().time().physicsStep();
  Vec2 p = rb->position();
  float hero = player->position().y;
  float target;
  if (fire) {
    if (std::fabs(p.y - hero) < kAimed || p.y >= kRailTop) return;
    target = hero + kAboveHero;
  } else {
    target = hero - kBelowHero;
  }
  rb->movePosition(Vec2(p.x, p.y + kFollow * (target - p.y) * dt));
}

void SecurityGunController::onOverlapBegin(GameObject& other) { takeHit(other); }

}  // namespace eg
