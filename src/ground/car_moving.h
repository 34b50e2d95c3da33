#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class SpriteRenderer;

// Drives a car along its lane for 6 s; while caught by a thief it rises and shrinks.
class CarMoving : public Behaviour {
 public:
  static constexpr int kNearLaneOrder = 750;   // cars coming from the left pass in front of the hero

  bool isCaught = false;
  bool side = false;   // false: drives right; true: drives left
  float temp = 1;
  float scale = 1;

  void onFirstFrame() override;
  void everyFrame() override;

 private:
  SpriteRenderer* sr_ = nullptr;
};

}  // namespace eg
