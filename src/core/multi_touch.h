#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The ground touch controls.
class MultiTouch : public Behaviour {
 public:
  static inline Shared<bool> touch{"MultiTouch.touch", true};
};

}  // namespace eg
