#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The script of the Challenges mode.
class Scenario_11 : public Behaviour {
 public:
  static inline Shared<int> currentScores{"Scenario_11.currentScores", 0};
};

}  // namespace eg
