#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The script of level 4 (big robot).
class Scenario_4 : public Behaviour {
 public:
  static inline Shared<int8_t> lives{"Scenario_4.lives", 100};
  static inline Shared<uint8_t> stage{"Scenario_4.stage", 1};
};

}  // namespace eg
