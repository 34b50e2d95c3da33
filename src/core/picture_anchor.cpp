/*
 * Moves an object by the difference between the real picture's half-size and the laid-out one, in
 * the directions its edges name. The camera is found once, and follow() then compares the wanted
 * shift with the one already applied on each frame.
 */
#include "core/picture_anchor.h"

#include "core/screen_bounds.h"
#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace eg {

namespace {
constexpr float kLaidHalfHeight = 5;   // the 16:9 picture scenes are laid out on
constexpr float kLaidHalfWidth = ScreenBounds::kStreetHalfWidth;
}  // namespace

void PictureAnchor::describe(Fields& f) { f.within(-1, 1)("edges", edges); }

Vec2 PictureAnchor::shiftFor(Vec2 edges, float halfWidth, float halfHeight) {
  // With edges {0, -1} and a half-height of 6, y moves by -1 * (6 - 5) = -1, down with the bottom
  // edge.
  return {edges.x * (halfWidth - kLaidHalfWidth), edges.y * (halfHeight - kLaidHalfHeight)};
}

void PictureAnchor::onFirstFrame() {
  cam_ = scene().mainCamera();
  if (!cam_) logWarning("PictureAnchor on \"" + object().name() + "\": no main camera");
  follow();
}

void PictureAnchor::everyFrame() { follow(); }

void PictureAnchor::follow() {
  if (!cam_) return;
  const ScreenBounds b = ScreenBounds::of(cam_);
  if (b.halfWidth() <= 0) return;
  const Vec2 shift = shiftFor(edges, b.halfWidth(), b.up);
  if (shift.x == applied_.x && shift.y == applied_.y) return;
  // Only the difference is added, so movement from elsewhere is kept: going from -1 to -2 moves
  // one more unit.
  object().translate(Vec3(shift.x - applied_.x, shift.y - applied_.y, 0), Space::World);
  applied_ = shift;
}

}  // namespace eg
