/*
 * Drifts a star right in world space, at a pace independent of frame rate. At or past right it
 * restarts from left at a random height, keeping its first-frame scale.
 */
#include "space/star_movement.h"

#include "platform/services/loop.h"
#include "platform/base/random.h"

namespace eg {

void StarMovement::describe(Fields& f) { f("left", left)("right", right)("up", up)("down", down); }

void StarMovement::onFirstFrame() {
  scale = game().random().range(0.1f, 0.6f);
  object().setLocalScale(Vec2(scale, scale));
}

void StarMovement::everyFrame() {
  if (object().position().x < right) {
    object().translate(Vec3(kSpeed * game().time().frameTime(), 0, 0), Space::World);
  } else {
    object().setPosition(Vec3(left, game().random().range(down, up), 0));
  }
}

}  // namespace eg
