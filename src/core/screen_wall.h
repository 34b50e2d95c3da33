#pragma once
#include "platform/scene/behaviour.h"
#include "platform/scene/handle.h"

namespace eg {

class Camera;
class Character;
class Collider;

// A hero-only wall at one edge of the picture. A screen narrower than 16:9 shows less of a street
// than its walls enclose, and the hero must not walk out of sight there: the wall stands just
// outside the picture's edge on its side (the side of its x in the scene). It is off on screens
// of 16:9 and wider, where the street's own walls stand at the edges, and on the left once the
// hero has won, since he walks out that way.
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
  float placed_ = 0;    // x it was last put at
};

}  // namespace eg
