#pragma once
// Class-wide fields of Character: the hero's control flags, lives and bullets.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct Character {
  static inline Shared<int> horizontalPlayer{"Character.horizontalPlayer", 0};  // Horizontal control: -1 left, 0 none, 1 right.
  static inline Shared<bool> isSleep{"Character.isSleep", false};  // Driven by a level script: drifts along its right direction, ignores control.
  static inline Shared<bool> jumpPlayer{"Character.jumpPlayer", false};
  static inline Shared<bool> firePlayer{"Character.firePlayer", false};
  static inline Shared<bool> fireUpPlayer{"Character.fireUpPlayer", false};
  static inline Shared<int> lives{"Character.lives", 100};
  static inline Shared<int> bullets{"Character.bullets", 100};
};

}  // namespace eg::state
