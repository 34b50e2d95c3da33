#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The script of the final level.
class Scenario_10 : public Behaviour {
 public:
  static inline Shared<int> lives{"Scenario_10.lives", 100};
  static inline Shared<uint8_t> stage{"Scenario_10.stage", 0};
};

}  // namespace eg
