#pragma once
// Class-wide fields of Scenario_11: the Challenges mode.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct Scenario_11 {
  static inline Shared<int> currentScores{"Scenario_11.currentScores", 0};  // Points of the current run.
};

}  // namespace eg::state
