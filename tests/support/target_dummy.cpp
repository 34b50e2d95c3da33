/*
 * A routine started on the first frame fires at the hero's current position, while overlaps take
 * damage off the lives and set a red flash that fades frame by frame.
 */
#include "support/target_dummy.h"

#include "core/bullet.h"
#include "core/names.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"

namespace eg {

void TargetDummy::describe(Fields& f) {
  f("bulletPrefab", bulletPrefab).required();
  f("interval", interval)("muzzleHeight", muzzleHeight)("livesMax", livesMax);
}

void TargetDummy::onFirstFrame() {
  lives = livesMax;
  hero_ = scene().find(obj::Player);
  sr_ = object().getComponent<SpriteRenderer>();
  if (!hero_) logWarning("TargetDummy: no \"Player\" to aim at");
  start("Fire", Fire());
}

Routine TargetDummy::Fire() {
  for (;;) {
    // The wait comes before the checks, so a skipped round cannot spin; the floor covers a zero or
    // negative interval.
    co_await seconds(interval > 0.05f ? interval : 0.05f);
    if (!bulletPrefab || !hero_ || hero_->isDestroying()) continue;
    Vec3 from = object().position() + Vec3{0, muzzleHeight, 0};
    Vec2 aim = hero_->position().xy() - from.xy();
    scene().clone(bulletPrefab, from, angleOf(aim));
    ++shots;
  }
}

void TargetDummy::everyFrame() {
  if (!sr_) return;
  flash_ = std::max(0.0f, flash_ - game().time().frameTime() * 4);
  // At flash 1 green and blue drop to 0.4; at 0 the tint is white.
  sr_->color = {1, 1 - flash_ * 0.6f, 1 - flash_ * 0.6f, 1};
}

void TargetDummy::onOverlapBegin(GameObject& other) {
  if (other.isDestroying()) return;
  int damage = takeHeroBullet(other, {25, 100, 200});
  if (!damage) return;
  ++hits;
  lives -= damage;
  // Excess damage is dropped: 25 lives hit for 100 reach -75, then livesMax.
  if (lives <= 0) lives = livesMax;
  flash_ = 1;
}

}  // namespace eg
