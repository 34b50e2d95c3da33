#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"

namespace eg {

class Character;

// The flying platform: shuttles between x = -12 and 0.5 with a 2 s stop at the right end (mode 1),
// or comes in from the right and parks (mode 2). It carries a bomber that settles on it and
// pushes a hero standing on it.
class HorizontalElevatorFlying : public Behaviour {
 public:
  uint8_t mode = 1;
  int8_t movementDirection = 1;
  float timer = 0;
  bool isSet = false;
  float speed = 1.05f;
  Character* characterController = nullptr;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void onContactBegin(GameObject& other) override;
  void onContactContinue(GameObject& other) override;
  void onContactEnd(GameObject& other) override;
};

}  // namespace eg
