#pragma once
#include "platform/base/math.h"

namespace eg {

class Camera;

// The edges of the picture the main camera shows, in world units: its lower-left and lower-right
// corners, the left and right x, the bottom y and the top (up = -down, the camera being centred
// on y = 0). The visible picture, not the window: bars at the sides of a wide screen are outside.
struct ScreenBounds {
  Vec2 leftCorner, rightCorner;
  float width = 0;   // pixels
  float left = 0, right = 0, up = 0, down = 0;

  static ScreenBounds of(const Camera* cam);

  // Streets are laid out for 16:9: a narrower picture shows less of them and has hero-only
  // walls at its edges.
  static constexpr float kStreetHalfWidth = 5 * 16.0f / 9.0f;
  float halfWidth() const { return 0.5f * (right - left); }
  bool narrowerThanStreet() const { return halfWidth() > 0 && halfWidth() < kStreetHalfWidth - 0.01f; }

  // Half the hero's picture, his gun arm included (it reaches 0.84 from his centre): his centre
  // stays this far inside an edge, so none of him leaves it.
  static constexpr float kHeroHalfWidth = 0.85f;
  // The x the hero's centre may reach at the left or the right edge.
  float heroStop(bool leftSide) const { return leftSide ? left + kHeroHalfWidth : right - kHeroHalfWidth; }
};

}  // namespace eg
