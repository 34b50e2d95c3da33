#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The script of level 8 (city chase).
class Scenario_8 : public Behaviour {
 public:
  static inline Shared<int> lives{"Scenario_8.lives", 300};
  static inline Shared<uint8_t> stage{"Scenario_8.stage", 0};
  static inline Shared<bool> isLanded{"Scenario_8.isLanded", false};
};

}  // namespace eg
