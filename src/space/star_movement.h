#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// A near star of the space levels: it drifts right and comes round again at the left edge, at a
// new height. Stars never leave the level.
class StarMovement : public Behaviour {
 public:
  static constexpr float kSpeed = 5;

  // Screen bounds, written by the level script right after cloning.
  float left = 0, right = 0, up = 0, down = 0;
  float scale = 1;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
};

}  // namespace eg
