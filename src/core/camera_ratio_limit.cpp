#include "core/camera_ratio_limit.h"

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/loop.h"

namespace eg {

namespace {
constexpr float kWide = 16.0f / 9.0f;
}

void CameraAspectRatio::onCreate() {
  Camera* cam = object().getComponent<Camera>();
  if (!cam) cam = scene().mainCamera();
  if (!cam) {
    logWarning("CameraAspectRatio on \"" + object().name() + "\": no camera");
    return;
  }
  const Rect safe = game().safeArea();
  if (safe.h <= 0) return;
  const float aspect = safe.w / safe.h;
  if (aspect > 1.7777778f) {
    const float w = 1.0f / (aspect / kWide);
    cam->setViewport({(1 - w) * 0.5f, 0, w, 1});
  }
}

}  // namespace eg
