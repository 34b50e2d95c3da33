#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The script of level 6 (asteroid belt).
class Scenario_6 : public Behaviour {
 public:
  static inline Shared<int> lives{"Scenario_6.lives", 120};
  static inline Shared<uint8_t> stage{"Scenario_6.stage", 1};
};

}  // namespace eg
