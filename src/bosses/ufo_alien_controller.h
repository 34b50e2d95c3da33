#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The mothership of level 3.
class UFOAlienController : public Behaviour {
 public:
  static inline Shared<int8_t> livesUFO{"UFOAlienController.livesUFO", 100};
};

}  // namespace eg
