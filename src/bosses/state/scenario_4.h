#pragma once
// Class-wide fields of Scenario_4: the big robot level.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct Scenario_4 {
  static inline Shared<int8_t> lives{"Scenario_4.lives", 100};
  static inline Shared<uint8_t> stage{"Scenario_4.stage", 1};
};

}  // namespace eg::state
