#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The script of level 9 (robot bomber).
class Scenario_9 : public Behaviour {
 public:
  static inline Shared<uint8_t> stage{"Scenario_9.stage", 0};
};

}  // namespace eg
