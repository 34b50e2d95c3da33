/*
 * Fits the camera to the safe area by two independent means: a narrower viewport on screens wider
 * than 16:9, and a taller view on narrower ones when wholePicture is set. Each frame compares the
 * screen with the last fitted one and refits only on a change.
 */
#include "core/camera_ratio_limit.h"

#include "platform/base/log.h"
#include "platform/services/loop.h"

namespace eg {

namespace {
constexpr float kWide = 16.0f / 9.0f;
}

void CameraAspectRatio::describe(Fields& f) { f("wholePicture", wholePicture); }

Rect CameraAspectRatio::viewportFor(float screenW, float screenH, Rect safe) {
  if (screenW <= 0 || screenH <= 0 || safe.w <= 0 || safe.h <= 0) return {0, 0, 1, 1};
  // Fractions of the safe area first, then of the screen (viewport y runs from the bottom).
  const float aspect = safe.w / safe.h;
  // A 2400x1080 safe area has aspect 2.22, so w is 0.8: the picture is 1920 wide and starts 240
  // in.
  const float w = aspect > kWide ? kWide / aspect : 1;
  const float px = safe.x + (1 - w) * 0.5f * safe.w, pw = w * safe.w;
  return {px / screenW, 1.0f - (safe.y + safe.h) / screenH, pw / screenW, safe.h / screenH};
}

float CameraAspectRatio::halfHeightFor(Rect safe, float halfHeight, bool wholePicture) {
  if (!wholePicture || safe.w <= 0 || safe.h <= 0) return halfHeight;
  const float aspect = safe.w / safe.h;
  // At 4:3 a half-height of 5 becomes 6.67, which keeps the 16:9 width.
  return aspect < kWide ? halfHeight * kWide / aspect : halfHeight;
}

void CameraAspectRatio::onCreate() {
  cam_ = object().getComponent<Camera>();
  if (!cam_) cam_ = scene().mainCamera();
  if (!cam_) {
    logWarning("CameraAspectRatio on \"" + object().name() + "\": no camera");
    return;
  }
  // Taken before the first fit, as fit() overwrites the camera's size; scaling from that result
  // would compound with every refit.
  halfHeight_ = cam_->orthographicSize;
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
  cam_->setViewport(viewportFor(float(fittedW_), float(fittedH_), fittedSafe_));
  cam_->orthographicSize = halfHeightFor(fittedSafe_, halfHeight_, wholePicture);
}

}  // namespace eg
