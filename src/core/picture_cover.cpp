/*
 * Measures the backdrop once at its laid-out scale, then enlarges it evenly whenever the camera's
 * view outgrows it.
 */
#include "core/picture_cover.h"

#include <algorithm>
#include <cmath>

#include "core/screen_bounds.h"
#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"

namespace eg {

float PictureCover::growthFor(Vec2 sprite, Vec2 view) {
  if (sprite.x <= 0 || sprite.y <= 0) return 1;
  // A 16 by 10 sprite in a 16 by 12 view gives max(1, 1, 1.2) = 1.2. An empty sprite size returns
  // 1 above, which avoids dividing by zero.
  return std::max({1.0f, view.x / sprite.x, view.y / sprite.y});
}

void PictureCover::onFirstFrame() {
  cam_ = scene().mainCamera();
  auto* sr = object().getComponent<SpriteRenderer>();
  if (!cam_ || !sr || !sr->sprite) {
    logWarning("PictureCover on \"" + object().name() + "\": needs a main camera and a sprite");
    // A null camera also serves as the off switch: follow() returns at once.
    cam_ = nullptr;
    return;
  }
  baseScale_ = object().localScale();
  const Vec2 s = object().lossyScale();
  // A mirrored backdrop has a negative scale, but its size must stay positive.
  size_ = {sr->sprite->size.x * std::fabs(s.x), sr->sprite->size.y * std::fabs(s.y)};
  follow();
}

void PictureCover::everyFrame() { follow(); }

void PictureCover::follow() {
  if (!cam_) return;
  const ScreenBounds b = ScreenBounds::of(cam_);
  const float g = growthFor(size_, {2 * b.halfWidth(), 2 * b.up});
  if (g == growth_) return;
  growth_ = g;
  // Scales from the base, not the current scale, so repeated growth does not multiply up.
  object().setLocalScale({baseScale_.x * g, baseScale_.y * g});
}

}  // namespace eg
