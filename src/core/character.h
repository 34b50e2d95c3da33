#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The hero on foot.
class Character : public Behaviour {
 public:
  // Control flags written by the keyboard and the touch controls.
  static inline Shared<int> horizontalPlayer{"Character.horizontalPlayer", 0};
  static inline Shared<bool> isSleep{"Character.isSleep", false};
  static inline Shared<bool> jumpPlayer{"Character.jumpPlayer", false};
  static inline Shared<bool> firePlayer{"Character.firePlayer", false};
  static inline Shared<bool> fireUpPlayer{"Character.fireUpPlayer", false};
  static inline Shared<int> lives{"Character.lives", 100};
  static inline Shared<int> bullets{"Character.bullets", 100};
};

}  // namespace eg
