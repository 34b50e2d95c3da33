#pragma once
// Class-wide fields of Scenario_9: the robot bomber level.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct Scenario_9 {
  static inline Shared<uint8_t> stage{"Scenario_9.stage", 0};
};

}  // namespace eg::state
