#pragma once
// The small traps of the king's hall: rolling iron balls, the force field and its switch.
#include <cstdint>

#include "platform/scene/behaviour.h"

namespace eg {

class Rigidbody;

// Rolls along the floor towards the side its placement angle faces (about 0: right, about 180:
// left), at most speed, and bursts on the hero. Gone after 10 s.
class IronBallController : public Behaviour {
 public:
  Template explosionPrefab;
  Rigidbody* rb = nullptr;
  bool isRight = false;
  uint8_t speed = 3;
  Vec3 tempVector;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyPhysicsStep() override;
  void onContactContinue(GameObject& other) override;
};

// Swallows ordinary bullets of both sides; round bullets and rockets pass.
class Field : public Behaviour {
 public:
  void onOverlapBegin(GameObject& other) override;
};

// A floor switch: the hero's step turns it on once and switches its field off.
class Switch : public Behaviour {
 public:
  GameObject* spriteOn = nullptr;
  GameObject* spriteOff = nullptr;
  GameObject* field = nullptr;
  bool on = false;

  void describe(Fields& f) override;
  void onOverlapBegin(GameObject& other) override;
};

}  // namespace eg
