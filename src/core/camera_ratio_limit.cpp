#include "core/camera_ratio_limit.h"

#include "platform/base/log.h"
#include "platform/services/loop.h"

namespace eg {

namespace {
constexpr float kWide = 16.0f / 9.0f;
}

void CameraAspectRatio::describe(Fields& f) { f("wholePicture", wholePicture); }

Rect CameraAspectRatio::viewportFor(float screenW, float screenH, Rect safe, bool wholePicture) {
  if (screenW <= 0 || screenH <= 0 || safe.w <= 0 || safe.h <= 0) return {0, 0, 1, 1};
  // Fractions of the safe area first, then of the screen (viewport y runs from the bottom).
  const float aspect = safe.w / safe.h;
  float w = 1, h = 1;
  if (aspect > kWide) w = 1.0f / (aspect / kWide);
  else if (wholePicture) h = aspect / kWide;
  const float px = safe.x + (1 - w) * 0.5f * safe.w, pw = w * safe.w;
  const float pyTop = safe.y + (1 - h) * 0.5f * safe.h, ph = h * safe.h;
  return {px / screenW, 1.0f - (pyTop + ph) / screenH, pw / screenW, ph / screenH};
}

void CameraAspectRatio::onCreate() {
  cam_ = object().getComponent<Camera>();
  if (!cam_) cam_ = scene().mainCamera();
  if (!cam_) {
    logWarning("CameraAspectRatio on \"" + object().name() + "\": no camera");
    return;
  }
  fit();
}

void CameraAspectRatio::everyFrame() {
  if (!cam_) return;
  if (game().screenWidth() != fittedW_ || game().screenHeight() != fittedH_ || !(game().safeArea() == fittedSafe_))
    fit();
}

void CameraAspectRatio::fit() {
  fittedW_ = game().screenWidth();
  fittedH_ = game().screenHeight();
  fittedSafe_ = game().safeArea();
  cam_->setViewport(viewportFor(float(fittedW_), float(fittedH_), fittedSafe_, wholePicture));
}

}  // namespace eg
