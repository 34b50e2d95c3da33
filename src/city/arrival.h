#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class Rigidbody;

// The hero's ship arriving in the city: sinks to its cruising height, and once told to land
// flies in, growing as it comes nearer, lowers its gondola and support and opens the door.
class Arrival : public Behaviour {
 public:
  static constexpr float kCruiseY = 2;
  static constexpr float kSinkSpeed = 3;
  static constexpr float kLandedY = 1.7f;
  static constexpr float kFullScale = 0.8f;
  static constexpr float kGearsFromX = 2;     // the gears work only left of this
  static constexpr float kGondolaDown = -4;
  static constexpr float kSupportDown = -3.6f;
  static constexpr float kGearSpeed = 0.8f;
  static constexpr float kDoorSpeed = 50;     // degrees per second, clockwise

  GameObject* bottomEngine = nullptr;
  GameObject* backEngine = nullptr;
  GameObject* gondola = nullptr;
  GameObject* support = nullptr;
  GameObject* door = nullptr;
  bool landing = false;
  Rigidbody* rb = nullptr;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyPhysicsStep() override;
  void everyFrame() override;

  void Flying();
  void LandingGears();
  // The door's angle about the screen normal, from 0 to 360.
  float doorAngle() const;
};

}  // namespace eg
