#pragma once
#include "platform/scene/behaviour.h"
#include "platform/scene/handle.h"

namespace eg {

class Camera;
class Character;
class Collider;

// A hero-only wall at one edge of the picture (the side of its x in the scene), at every screen
// shape: it stands where the hero, touching it, still shows wholly inside the picture, so he is
// never shot dead out of sight. The left one opens once the hero has won, since he walks out
// that way.
class ScreenWall : public Behaviour {
 public:
  void onFirstFrame() override;
  void everyFrame() override;

 private:
  void follow();
  Camera* cam_ = nullptr;
  Collider* col_ = nullptr;
  Handle hero_;
  Character* character_ = nullptr;
  bool left_ = false;
  float half_ = 0;      // half the wall's thickness, world units
  float heroHalf_ = 0;  // half the hero's collider width
  float placed_ = 0;    // x it was last put at
};

}  // namespace eg
