#pragma once
// Class-wide fields of MultiTouch: whether the ground touch controls read touches.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct MultiTouch {
  static inline Shared<bool> touch{"MultiTouch.touch", true};
};

}  // namespace eg::state
