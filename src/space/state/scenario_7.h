#pragma once
// Class-wide fields of Scenario_7: the space battle level.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct Scenario_7 {
  static inline Shared<int> lives{"Scenario_7.lives", 100};
  static inline Shared<float> right{"Scenario_7.right", 0.0f};  // World x of the screen's right edge.
};

}  // namespace eg::state
