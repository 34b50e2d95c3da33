/*
 * Converts points between screen pixels, viewport fractions and world units, and fills the scene's
 * main-camera slot. World and screen meet in the viewport fraction: screenToWorld and
 * worldToScreen each chain two steps, and every step has an inverse built on the same numbers.
 * Nothing is cached, so a new window size, viewport or object position counts from the next call.
 */
#include "platform/render/camera.h"

#include "platform/services/loop.h"
#include "platform/scene/scene.h"

namespace eg {

void Camera::describe(Fields& f) {
  // A view of 0 or -1e38 units makes every sprite a giant raster: one frame took 20 s.
  f.within(0.01, 1000)("orthographicSize", orthographicSize)("background", background)
   .within(-1e6, 1e6)("nearClip", nearClip).within(-1e6, 1e6)("farClip", farClip)("eventMask", eventMask);
  // The rectangle is passed as two Vec2 fields and put together again below, so position and size
  // have separate limits. The size starts at 0.01 because screenToViewport divides by it.
  Vec2 vpPos{viewport.x, viewport.y}, vpSize{viewport.w, viewport.h};
  f.within(0, 1)("viewportPosition", vpPos).within(0.01, 1)("viewportSize", vpSize);
  viewport = {vpPos.x, vpPos.y, vpSize.x, vpSize.y};
}

void Camera::onCreate() {
  // The first camera created takes the slot; later ones leave it alone.
  if (!scene().mainCamera()) scene().setMainCamera(this);
}

void Camera::onDestroy() {
  if (scene().mainCamera() == this) scene().setMainCamera(nullptr);
}

int Camera::pixelWidth() const { return int(viewport.w * float(game().screenWidth()) + 0.5f); }
int Camera::pixelHeight() const { return int(viewport.h * float(game().screenHeight()) + 0.5f); }
float Camera::aspect() const {
  int h = pixelHeight();
  // A viewport without height counts as square, which keeps the half-widths below finite.
  return h > 0 ? float(pixelWidth()) / float(h) : 1.0f;
}
Vec2 Camera::center() const { return object().position().xy(); }

Vec3 Camera::viewportToWorld(Vec3 v) const {
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  Vec2 c = center();
  // With size 5 and aspect 2, v.x = 0.75 lands 5 units right of the centre.
  return {c.x + (v.x * 2 - 1) * halfW, c.y + (v.y * 2 - 1) * halfH, v.z};
}

Vec3 Camera::worldToViewport(Vec3 w) const {
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  Vec2 c = center();
  return {((w.x - c.x) / halfW + 1) * 0.5f, ((w.y - c.y) / halfH + 1) * 0.5f, w.z};
}

// Screen pixels from the top-left <-> viewport fractions from the viewport's bottom-left.
Vec3 Camera::screenToViewport(Vec3 s) const {
  float sw = float(game().screenWidth()), sh = float(game().screenHeight());
  float fx = s.x / sw, fy = 1.0f - s.y / sh;
  return {(fx - viewport.x) / viewport.w, (fy - viewport.y) / viewport.h, s.z};
}

Vec3 Camera::viewportToScreen(Vec3 v) const {
  float sw = float(game().screenWidth()), sh = float(game().screenHeight());
  float fx = viewport.x + v.x * viewport.w, fy = viewport.y + v.y * viewport.h;
  return {fx * sw, (1.0f - fy) * sh, v.z};
}

bool Camera::containsScreenPoint(Vec2 s) const {
  Vec3 v = screenToViewport(Vec3(s, 0));
  return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
}

Rect Camera::safeArea() const { return game().safeArea(); }

Vec3 Camera::screenToWorld(Vec3 s) const { return viewportToWorld(screenToViewport(s)); }
Vec3 Camera::worldToScreen(Vec3 w) const { return viewportToScreen(worldToViewport(w)); }

}  // namespace eg
