#include "ground/car_moving.h"

#include "platform/services/loop.h"
#include "platform/render/render.h"

namespace eg {

namespace {
constexpr float kLifetime = 6;      // s on the street
constexpr float kDriveSpeed = 5;    // m/s
constexpr float kLiftSide = 3;      // m/s sideways in the beam
constexpr float kLiftUp = 3;        // m/s up in the beam
constexpr float kShrink = 0.7f;     // of its scale per second in the beam
}  // namespace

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
  scene().destroy(object(), kLifetime);
}

void CarMoving::everyFrame() {
  float dt = game().time().frameTime();
  float dir = side ? -1.0f : 1.0f;
  if (!isCaught) {
    object().translate(Vec3(kDriveSpeed * dt * dir, 0, 0), Space::World);
    return;
  }
  object().translate(Vec3(kLiftSide * dt * dir, kLiftUp * dt, 0), Space::World);
  object().setLocalScale(Vec2(scale, scale));
  scale = lerp(0.1f, 1.0f, temp);
  if (temp > 0) temp -= kShrink * dt;
}

}  // namespace eg
