#include "ground/car_moving.h"

#include "platform/loop.h"
#include "platform/render.h"

namespace eg {

void CarMoving::onFirstFrame() {
  sr_ = object().getComponent<SpriteRenderer>();
  float x = object().position().x;
  if (x < 0) {
    if (sr_) {
      sr_->flipX = true;
      sr_->order = kNearLaneOrder;
    }
    side = false;
  } else if (x > 0) {
    if (sr_) sr_->flipX = false;
    side = true;
  }
  scene().destroy(object(), 6);
}

void CarMoving::everyFrame() {
  float dt = game().time().frameTime();
  float dir = side ? -1.0f : 1.0f;
  if (!isCaught) {
    object().translate(Vec3(5 * dt * dir, 0, 0), Space::World);
    return;
  }
  object().translate(Vec3(3 * dt * dir, 3 * dt, 0), Space::World);
  object().setLocalScale(Vec2(scale, scale));
  scale = lerp(0.1f, 1.0f, temp);
  if (temp > 0) temp -= 0.7f * dt;
}

}  // namespace eg
