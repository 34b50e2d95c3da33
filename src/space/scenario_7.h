#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The script of level 7 (space battle).
class Scenario_7 : public Behaviour {
 public:
  static inline Shared<int> lives{"Scenario_7.lives", 100};
  static inline Shared<float> right{"Scenario_7.right", 0.0f};
};

}  // namespace eg
