#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class Sprite;

// The two looks of an on-screen control button.
class SimpleButton : public Behaviour {
 public:
  const Sprite* button = nullptr;
  const Sprite* buttonPressed = nullptr;

  void describe(Fields& f) override;
};

}  // namespace eg
