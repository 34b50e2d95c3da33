#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"

namespace eg {

// Carries a scenery object to the right in world space and removes it past the screen's right edge.
class ItemMovement : public Behaviour {
 public:
  static constexpr float kMargin = 3;

  uint8_t speed = 0;
  float right = 0;

  void describe(Fields& f) override;
  void everyFrame() override;
};

}  // namespace eg
