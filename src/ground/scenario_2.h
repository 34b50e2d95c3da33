#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The script of level 2.
class Scenario_2 : public Behaviour {
 public:
  static inline Shared<int8_t> lives{"Scenario_2.lives", 100};
  static inline Shared<uint8_t> stage{"Scenario_2.stage", 1};
};

}  // namespace eg
