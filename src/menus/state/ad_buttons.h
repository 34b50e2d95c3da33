#pragma once
// Class-wide fields of AdButtons: the advertising window.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct AdButtons {
  static inline Shared<int> count{"AdButtons.count", 0};  // Coins the window offers to double.
};

}  // namespace eg::state
