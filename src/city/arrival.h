#pragma once
#include "core/landing_gear.h"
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

  GameObject* bottomEngine = nullptr;
  GameObject* backEngine = nullptr;
  LandingGear gear;   // its gondola, support and door
  bool landing = false;
  Rigidbody* rb = nullptr;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyPhysicsStep() override;
  void everyFrame() override;

  void Flying();
  void LandingGears();
};

}  // namespace eg
