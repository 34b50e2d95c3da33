#pragma once
// Touch controls step aside while a gamepad is in use and come back with the next touch (their
// colliders stay, so that touch still works).
#include <vector>

#include "platform/scene/behaviour.h"

namespace eg {

class SpriteRenderer;

class PadHidesControls : public Behaviour {
 public:
  void onFirstFrame() override;
  void everyFrame() override;

 private:
  std::vector<SpriteRenderer*> sprites_;
  bool hidden_ = false;
};

}  // namespace eg
