#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The script of level 5 (spaceport).
class Scenario_5 : public Behaviour {
 public:
  static inline Shared<int8_t> lives{"Scenario_5.lives", 100};
  static inline Shared<uint8_t> stage{"Scenario_5.stage", 0};
  static inline Shared<bool> isTakeOff{"Scenario_5.isTakeOff", false};
};

}  // namespace eg
