#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"

namespace eg {

// Scenery of level 3: a command centre that slides in from the right and launches four saucers.
class CommandCenterController : public Behaviour {
 public:
  Template miniUFO;
  float timer = 0;
  uint8_t speed = 1;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
};

// One of the command centre's saucers: after `round` seconds it dives, swerves low over the
// street and jumps back to the centre, for ever.
class miniUFOController : public Behaviour {
 public:
  uint8_t round = 0;
  int8_t isRight = 1;
  uint8_t speed = 6;
  float timer = 0;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
};

}  // namespace eg
