/*
 * Runs a rock from drift to removal. Overlaps with player bullets use up its lives; the last one
 * starts the explosion, drops the coin and sets isDestroyed, after which everyFrame times the
 * hiding and the removal. A rock that passes the right edge is reported as an escape instead of a
 * death.
 */
#include "space/asteroid_controller.h"

#include "core/names.h"
#include "core/level_door.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/base/random.h"
#include "platform/render/render.h"
#include "space/scenario_6.h"

namespace eg {

void AsteroidController::describe(Fields& f) {
  f("explosionSprite", explosionSprite)("explosion", explosion)("lives", lives);
  f("coinPrefab", coinPrefab).required();
}

void AsteroidController::onFirstFrame() {
  scenario = scene().find(obj::Scenario);
  if (auto* s = scenario ? scenario->getComponent<Scenario_6>() : nullptr) right = s->screen.right;
  else logWarning("AsteroidController: no \"Scenario\" with Scenario_6; the right edge is taken as 0");
  rb = object().getComponent<Rigidbody>();
  col = object().getComponent<Collider>();
  sprite = object().getComponent<SpriteRenderer>();
  // Every rock spins at its own rate.
  if (rb) rb->addTorque(float(game().random().range(-50, 49)));
}

// Setting the velocity at every step undoes whatever a push or a collision did to the drift; the
// spin is left alone.
void AsteroidController::everyPhysicsStep() {
  if (rb) rb->setVelocity(kDrift);
}

void AsteroidController::onOverlapBegin(GameObject& other) {
  // A bullet already being destroyed is ignored, so one that overlaps again before it is gone
  // costs no second life.
  if (other.tag() != tag::PlayerBullet || other.isDestroying()) return;
  --lives;
  scene().destroy(other);
  if (lives > 0) return;
  if (explosionSprite) explosionSprite->setActive(true);
  if (explosion && !isDestroyed) explosion->play();
  // Without its collider the wreck stops no more bullets during the time it still exists.
  if (col) col->setEnabled(false);
  // Keeps the drop to one coin even if another overlap arrives after the lives have run out.
  if (!isInstantiated) {
    const Vec3 p = object().position();
    scene().clone(coinPrefab, Vec3(p.x, p.y, 0), 0);
    isInstantiated = true;
  }
  isDestroyed = true;
}

void AsteroidController::everyFrame() {
  if (object().position().x > right + kPastRight) {
    Vec3 p = object().position();
    reportEscape(scene(), {Foe::Asteroid, Vec3(p.x, p.y, 0), 0});
    scene().destroy(object());
  }
  if (!isDestroyed) return;
  timer += game().time().frameTime();
  // Timed from the break: after 0.1 s the explosion picture goes off and the rock turns
  // transparent, but the object stays until 0.8 s, when the death is reported and it is removed.
  if (timer > kHideAfter) {
    if (explosionSprite) explosionSprite->setActive(false);
    if (sprite) sprite->color = Color{0, 0, 0, 0};
  }
  if (timer > kRemoveAfter) {
    Vec3 p = object().position();
    reportDeath(scene(), {Foe::Asteroid, Vec3(p.x, p.y, 0), 0});
    scene().destroy(object());
  }
}

}  // namespace eg
