#pragma once
// Class-wide fields of Scenario_10: the final level.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct Scenario_10 {
  static inline Shared<int> lives{"Scenario_10.lives", 100};
  static inline Shared<uint8_t> stage{"Scenario_10.stage", 0};
};

}  // namespace eg::state
