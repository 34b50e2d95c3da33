#include "core/screen_shake.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/services/loop.h"

namespace eg {

namespace {
constexpr float kDuration = 0.16f;    // s
constexpr float kAmplitude = 0.07f;   // world units at the start, falling to 0
constexpr double kMinGap = 1.0 / 3;   // s between two kicks that restart it
constexpr float kRate = 55;           // radians per second of the wobble
}  // namespace

void ScreenShake::onFirstFrame() { cam_ = object().getComponent<Camera>(); }

void ScreenShake::kick() {
  const double now = game().time().unscaledTime();
  if (strength <= 0 || now - lastKick_ < kMinGap) return;
  lastKick_ = now;
  left_ = kDuration;
}

void ScreenShake::kick(Scene& scene) {
  if (Camera* cam = scene.mainCamera())
    if (auto* s = cam->object().getComponent<ScreenShake>()) s->kick();
}

void ScreenShake::everyFrame() {
  if (!cam_) return;
  if (left_ <= 0) {
    cam_->shake = {};
    return;
  }
  // Real time: a hit just before a pause still settles.
  left_ = std::fmax(0.0f, left_ - game().time().unscaledFrameTime());
  const float a = kAmplitude * strength * (left_ / kDuration);
  const float t = float(game().time().unscaledTime()) * kRate;
  cam_->shake = {a * std::sin(t), a * 0.6f * std::cos(1.7f * t)};
}

}  // namespace eg
