/*
 * Takes an alien ship from its first frame to the removal of its wreck, and adds aiming and firing
 * for the kinds with guns. Contacts change only lives; everyFrame then reads it and either steers
 * through fly or calls Death again each frame until the wreck is destroyed. Steering is left in
 * horizontalShip and verticalShip, which the physics step turns into motion.
 */
#include "space/star_ship.h"

#include <algorithm>

#include "core/assist.h"
#include "core/look_at.h"
#include "core/names.h"
#include "space/state/scenario_7.h"
#include "core/level_door.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/base/random.h"
#include "platform/render/render.h"
#include "space/bomber_controller.h"
#include "space/space_ship_controller.h"

namespace eg {

void StarShip::describeShared(Fields& f) {
  f("coinPrefab", coinPrefab).required();
  f("bang", bang)("boom", boom)("lives", lives)("speed", speed)("strength", strength);
}

void StarShip::onFirstFrame() {
  player = scene().find(obj::SpaceShip);
  rb = object().getComponent<Rigidbody>();
  right = state::Scenario_7::right;
  scatter_.clear();
  scatterParts(scatter_);
}

// With no player found the ship counts as a million units to the right: fly then never dodges, and
// Attack, if chosen, leaves the guns unturned.
Vec3 StarShip::playerPosition() const { return player ? player->position() : Vec3(1e6f, 0, 0); }

void StarShip::everyPhysicsStep() {
  BomberController::Movement(horizontalShip, verticalShip, speed, rb);
}

void StarShip::onOverlapBegin(GameObject& other) {
  // A bolt that finds a dead ship flies on.
  if (lives > 0) takeHit(other);
}

void StarShip::onContactBegin(GameObject& other) {
  const std::string& t = other.tag();
  if (t == tag::Kometa) {
    lives -= kCometDamage;
  } else if (t == tag::Player && lives > 0) {
    // Only a living ship rams: a wreck that bumps the ship again costs nothing.
    SpaceShipController::hurt(assistedDamage(game(), kRamDamage));
    lives = 0;
  }
}

void StarShip::everyFrame() {
  if (object().position().x > right + kPastRight) {
    Vec3 p = object().position();
    reportEscape(scene(), {Foe::StarShip, Vec3(p.x, p.y, 0), 0, kind_.leaveValue});
    scene().destroy(object());
  }
  if (lives <= 0) {
    horizontalShip = 0;
    Death();
    return;
  }
  horizontalShip = 1;
  fly();
}

void StarShip::Death() {
  const float dt = game().time().frameTime();
  bangTimer += dt;
  if (!isCoinSpawned) {
    const Vec3 p = object().position();
    scene().clone(coinPrefab, Vec3(p.x, p.y, 0), 0);
    isCoinSpawned = true;
  }
  if (bangTimer >= kGone) {
    scene().destroy(object());
    return;
  }
  for (const Scatter& s : scatter_)
    if (s.part) s.part->translate(Vec3(s.velocity.x * dt, s.velocity.y * dt, 0), Space::Self);
  // The explosion and the switch-off share one if-else, so they never fall in the same frame, even
  // when a single long frame outlasts switchOff.
  if (!isDestroyed) {
    isDestroyed = true;
    dieOnce();
    explode();
    if (boom) boom->play();
  } else if (bangTimer > kind_.switchOff && !isDisabled) {
    switchOffWreck();
    if (rb) rb->setSimulated(false);
    const Vec3 p = object().position();
    reportDeath(scene(), {Foe::StarShip, Vec3(p.x, p.y, 0), 0, kind_.deathValue});
    isDisabled = true;
  }
}

// ------------------------------------------------------------------ guns

void GunShip::onFirstFrame() {
  Random& r = game().random();
  attack = r.range(0, 1) == 1;
  x1 = int8_t(r.range(-int(strength), int(strength) - 1));
  x2 = int8_t(r.range(-int(strength), int(strength) - 1));
  y1 = int8_t(r.range(-int(strength), int(strength) - 1));
  // The base call comes last because it runs scatterParts, which reads x1, x2 and y1.
  StarShip::onFirstFrame();
}

void GunShip::fly() {
  const Vec3 me = object().position(), ship = playerPosition();
  const float dx = ship.x - me.x;
  // Dodging needs dx below 4.5 and attacking needs it above 5, so at 4.8 the ship does neither and
  // rests its guns.
  verticalShip = dx < kDodgeWithin ? BomberController::StarShipExit(me.y, ship.y, verticalShip) : 0;
  if (dx > kAttackFrom && me.x > kAttackLeft && attack) Attack();
  else BlastersRelax();
}

void GunShip::Attack() {
  const float dt = game().time().frameTime();
  // All timers, then all turns, then the shots in order.
  for (Blaster* b : guns_) b->timer += dt;
  if (player)
    for (Blaster* b : guns_)
      if (b->gun) b->looking = LookAtCharacter(*b->gun, *player, gunSpeed);
  for (Blaster* b : guns_) {
    // The timer keeps growing while a gun is still turning, so a blaster that has waited over 0.2
    // seconds fires as soon as it is on target.
    if (!b->gun || b->timer <= kShotEvery || !b->looking) continue;
    scene().clone(bulletPrefab, b->gun->position(), b->gun->angle());
    if (b->sound) b->sound->play();
    b->timer = 0;
  }
}

void GunShip::BlastersRelax() {
  // The share of the remaining turn made this frame: 0.02 seconds at gunSpeed 20 gives 0.4. The
  // clamp stops a long frame from swinging past relaxAngle.
  const float t = std::clamp(game().time().frameTime() * float(gunSpeed), 0.0f, 1.0f);
  for (Blaster* b : guns_) {
    if (!b->gun) continue;
    const float a = b->gun->localAngle();
    b->gun->setLocalAngle(a + deltaAngle(a, relaxAngle) * t);
  }
}

}  // namespace eg
