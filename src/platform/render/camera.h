#pragma once
// The main camera: orthographic, half-height 5, looking at depth 0 (depth 10 is neither drawn
// nor hit). Screen coordinates are pixels, origin top-left; viewport coordinates are 0..1 from
// the bottom-left of the camera's viewport rectangle.
#include "platform/scene/behaviour.h"
#include "platform/base/math.h"

namespace eg {

struct Rect {
  float x = 0, y = 0, w = 1, h = 1;
  constexpr bool operator==(const Rect&) const = default;
};

class Camera : public Component {
 public:
  float orthographicSize = 5;       // half-height in world units
  Color background{0.043f, 0.086f, 0.188f, 1};
  float nearClip = -5, farClip = 5; // depths (z) the camera sees
  LayerMask eventMask;              // layers whose colliders get pointer hooks
  Rect viewport;                    // normalised rectangle of the screen
  Vec2 shake;                       // world units the drawing moves by for a moment (taps do not)
  void describe(Fields& f) override;
  void onCreate() override;
  void onDestroy() override;

  void setViewport(Rect r) { viewport = r; }
  Vec3 screenToWorld(Vec3 screen) const;
  Vec3 worldToScreen(Vec3 world) const;
  Vec3 viewportToWorld(Vec3 v) const;
  Vec3 worldToViewport(Vec3 world) const;
  Vec3 screenToViewport(Vec3 screen) const;
  Vec3 viewportToScreen(Vec3 v) const;
  bool containsScreenPoint(Vec2 screen) const;   // inside the viewport rectangle
  Rect safeArea() const;     // screen pixels, origin top-left (the game's safe area)
  int pixelWidth() const;    // of the viewport rectangle
  int pixelHeight() const;
  float aspect() const;      // viewport width / height
  bool seesDepth(float z) const { return z >= nearClip && z <= farClip; }
  Vec2 center() const;       // world centre (the camera object's position)
};

}  // namespace eg
