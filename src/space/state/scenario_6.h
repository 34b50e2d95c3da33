#pragma once
// Class-wide fields of Scenario_6: the asteroid belt level.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct Scenario_6 {
  static inline Shared<int> lives{"Scenario_6.lives", 120};
  static inline Shared<uint8_t> stage{"Scenario_6.stage", 1};
};

}  // namespace eg::state
