#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class SpriteRenderer;

// A demo and test prop for the street: fires an alien bullet at the hero every interval and takes
// the hero's hits without ever falling (its lives refill at 0).
class TargetDummy : public Behaviour {
 public:
  Template bulletPrefab;
  float interval = 1;
  float muzzleHeight = 0.3f;
  int livesMax = 500;

  int lives = 500;
  int hits = 0;      // bullets taken
  int shots = 0;     // bullets fired

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void onOverlapBegin(GameObject& other) override;
  Routine Fire();

 private:
  GameObject* hero_ = nullptr;
  SpriteRenderer* sr_ = nullptr;
  float flash_ = 0;
};

}  // namespace eg
