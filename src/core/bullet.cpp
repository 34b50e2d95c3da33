#include "core/bullet.h"

#include "platform/loop.h"

namespace eg {

void Bullet::describe(Fields& f) { f("bulletSpeed", bulletSpeed); }

void Bullet::onFirstFrame() { scene().destroy(object(), kLifetime); }

void Bullet::everyFrame() {
  object().translate(Vec3{bulletSpeed * game().time().frameTime(), 0, 0}, Space::Self);
}

}  // namespace eg
