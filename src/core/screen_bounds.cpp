/*
 * Converts the viewport's two bottom corners to world space and derives the edges from them;
 * without a camera all stay 0, so halfWidth() is 0.
 */
#include "core/screen_bounds.h"

#include "platform/render/camera.h"

namespace eg {

ScreenBounds ScreenBounds::of(const Camera* cam) {
  ScreenBounds b;
  if (!cam) return b;
  b.width = float(cam->pixelWidth());
  b.leftCorner = cam->viewportToWorld({0, 0, 0}).xy();
  b.rightCorner = cam->viewportToWorld({1, 0, 0}).xy();
  b.left = b.leftCorner.x;
  b.right = b.rightCorner.x;
  b.down = b.leftCorner.y;
  b.up = -b.down;
  return b;
}

}  // namespace eg
