#pragma once
// Class-wide fields of Scenario_5: the spaceport level.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct Scenario_5 {
  static inline Shared<int8_t> lives{"Scenario_5.lives", 100};
  static inline Shared<uint8_t> stage{"Scenario_5.stage", 0};
  static inline Shared<bool> isTakeOff{"Scenario_5.isTakeOff", false};
};

}  // namespace eg::state
