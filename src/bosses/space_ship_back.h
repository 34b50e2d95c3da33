#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class Rigidbody;
class Scenario_10;

// The spaceship of the closing movie: flies right at 4 m/s; each time it has crossed the screen it
// moves the movie on by one step.
class SpaceShipBack : public Behaviour {
 public:
  GameObject* scenario = nullptr;
  bool isOn = false;
  Rigidbody* shipRB = nullptr;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyPhysicsStep() override;
  void everyFrame() override;

 private:
  Scenario_10* script_ = nullptr;
};

}  // namespace eg
