#pragma once
// Class-wide fields of Scenario_2: level 2's robot force.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct Scenario_2 {
  static inline Shared<int8_t> lives{"Scenario_2.lives", 100};
  static inline Shared<uint8_t> stage{"Scenario_2.stage", 1};
};

}  // namespace eg::state
