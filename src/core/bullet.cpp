/*
 * Moves a bullet each frame and works out what a hero bullet costs the target it meets.
 */
#include "core/bullet.h"

#include "core/names.h"
#include "platform/services/loop.h"

namespace eg {

void Bullet::describe(Fields& f) { f("bulletSpeed", bulletSpeed); }

// Scheduled once, up front: at the default speed of 10 the bullet covers about 30 m.
void Bullet::onFirstFrame() { scene().destroy(object(), kLifetime); }

void Bullet::everyFrame() {
  object().translate(Vec3{bulletSpeed * game().time().frameTime(), 0, 0}, Space::Self);
}

int takeHeroBullet(GameObject& bullet, const HeroBulletDamage& damage) {
  const std::string& tag = bullet.tag();
  if (tag == tag::PlayerBulletRocket) return damage.rocket;
  int taken = tag == tag::PlayerBullet ? damage.simple : tag == tag::PlayerBulletRound ? damage.round : 0;
  // A kind that does 0 damage to this target is not used up.
  if (taken) bullet.scene().destroy(bullet);
  return taken;
}

}  // namespace eg
