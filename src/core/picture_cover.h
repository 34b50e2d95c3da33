#pragma once
#include "platform/base/math.h"
#include "platform/scene/behaviour.h"

namespace eg {

class Camera;
class SpriteRenderer;

// Grows a backdrop laid out to fill a 16:9 picture, evenly, until it covers the whole picture of
// a narrower screen too (cropping its sides), so a scene that sees more above and below shows no
// empty band. Never shrinks it. Follows a resized window.
class PictureCover : public Behaviour {
 public:
  void onFirstFrame() override;
  void everyFrame() override;

  // The growth that makes a picture of size `sprite` cover one of size `view`; at least 1.
  static float growthFor(Vec2 sprite, Vec2 view);

 private:
  void follow();
  Camera* cam_ = nullptr;
  Vec2 size_;        // the backdrop's world size as laid out
  Vec2 baseScale_;
  float growth_ = 1;
};

}  // namespace eg
