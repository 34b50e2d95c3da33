#pragma once
// Class-wide fields of Scenario_8: the city chase.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct Scenario_8 {
  static inline Shared<int> lives{"Scenario_8.lives", 300};
  static inline Shared<uint8_t> stage{"Scenario_8.stage", 0};
  static inline Shared<bool> isTakeOff{"Scenario_8.isTakeOff", false};
  static inline Shared<bool> isLanded{"Scenario_8.isLanded", false};  // The ship has landed and opened its door.
};

}  // namespace eg::state
