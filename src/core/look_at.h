#pragma once
// Turning things towards a target: the smooth turn that turrets and eyes share, and the small
// behaviour that keeps an object's underside facing a target at once.
#include <cstdint>

#include "platform/scene/behaviour.h"

namespace eg {

// Turns rotatingObject (its local right direction) towards target by the frame time times speed
// of the remaining angle (at most all of it), along the shorter way round. True when the new
// heading is within 1 degree of the target's direction. Speed 10 turns slowly, 50 quickly.
bool LookAtCharacter(GameObject& rotatingObject, Vec2 target, uint8_t speed);
inline bool LookAtCharacter(GameObject& rotatingObject, const GameObject& target, uint8_t speed) {
  return LookAtCharacter(rotatingObject, target.position().xy(), speed);
}

// Every frame points its own local down direction at target, without easing.
class LookAt : public Behaviour {
 public:
  GameObject* target = nullptr;

  void describe(Fields& f) override;
  void everyFrame() override;
};

}  // namespace eg
