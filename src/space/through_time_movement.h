#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// The giant that comes through the screen from the right after the space battle is won.
class ThroughTimeMovement : public Behaviour {
 public:
  static constexpr float kSpeed = 5;
  void everyFrame() override;
};

}  // namespace eg
