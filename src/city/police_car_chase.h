#pragma once
#include "platform/scene/behaviour.h"
#include "platform/scene/handle.h"

namespace eg {

// The police car on the arriving ship's tail: sinks to just above the ship's height (it never
// climbs) and, told to go, flies off to the left.
class PoliceCarChase : public Behaviour {
 public:
  static constexpr float kAboveShip = 0.5f;
  static constexpr float kSinkSpeed = 2;
  static constexpr float kLeaveSpeed = 5;
  static constexpr float kGoneX = -15;

  Handle spaceShip;
  bool forward = false;

  void everyFrame() override;
};

}  // namespace eg
