#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// Turns the glow behind a gift, counter-clockwise.
class GiftLightRotation : public Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 70;
  void everyFrame() override;
};

}  // namespace eg
