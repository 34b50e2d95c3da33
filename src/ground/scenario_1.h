#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The script of level 1.
class Scenario_1 : public Behaviour {
 public:
  static inline Shared<int8_t> lives{"Scenario_1.lives", 100};
};

}  // namespace eg
