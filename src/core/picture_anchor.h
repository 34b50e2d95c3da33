#pragma once
#include "platform/base/math.h"
#include "platform/scene/behaviour.h"

namespace eg {

class Camera;

// Keeps an object as far from an edge of the picture as the scene puts it from that edge of
// the 16:9 picture it is laid out on, whatever the screen's shape: the corner buttons of a scene
// that sees more above and below on a narrower screen stay in its corners. Follows a resized
// window.
class PictureAnchor : public Behaviour {
 public:
  // x: -1 the left edge, 1 the right, 0 neither; y: 1 the top edge, -1 the bottom, 0 neither.
  Vec2 edges{0, -1};

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;

  // How far an object anchored to those edges moves from its 16:9 place on the picture of a
  // camera centred at the origin with that half-width and half-height (world units).
  static Vec2 shiftFor(Vec2 edges, float halfWidth, float halfHeight);

 private:
  void follow();
  Camera* cam_ = nullptr;
  Vec2 applied_;   // the shift the object carries now
};

}  // namespace eg
