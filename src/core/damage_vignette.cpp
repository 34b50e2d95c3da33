#include "core/damage_vignette.h"

#include "platform/render/ui.h"

namespace eg {

namespace {
constexpr float kFadeRate = 2.5f;   // of the remaining alpha per second
constexpr Color kClear{1, 0, 0, 0};
}  // namespace

bool DamageVignette::hit(Image* image, double now, Color peak) {
  const bool streak = now - lastHit_ < kMinGap;
  lastHit_ = now;
  if (!image || streak) return false;   // held as it is
  image->color = Color{peak.r, peak.g, peak.b, peak.a * strength};
  return true;
}

void DamageVignette::fade(Image* image, float dt, double now) {
  if (image && now - lastHit_ >= kMinGap) image->color = lerp(image->color, kClear, dt * kFadeRate);
}

}  // namespace eg
