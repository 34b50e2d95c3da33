#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class Rigidbody;

// The UFO raider of the Challenges mode: hunts the hero with its light, pays 25 points when shot down.
class AngryUFO : public Behaviour {
 public:
  GameObject* lightUFO = nullptr;
  int lives = 100;
  bool isSpawned = false;
  GameObject* player = nullptr;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyPhysicsStep() override;
  void onOverlapBegin(GameObject& other) override;

 private:
  Rigidbody* rb_ = nullptr;
};

}  // namespace eg
