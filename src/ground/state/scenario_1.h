#pragma once
// Class-wide fields of Scenario_1: level 1's alien force.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct Scenario_1 {
  static inline Shared<int8_t> lives{"Scenario_1.lives", 100};
};

}  // namespace eg::state
