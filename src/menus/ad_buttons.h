#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The elements of the advertising window.
class AdButtons : public Behaviour {
 public:
  static inline Shared<int> count{"AdButtons.count", 0};
};

}  // namespace eg
