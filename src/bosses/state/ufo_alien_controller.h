#pragma once
// Class-wide fields of UFOAlienController: the mothership of level 3.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct UFOAlienController {
  static inline Shared<int8_t> livesUFO{"UFOAlienController.livesUFO", 100};
};

}  // namespace eg::state
