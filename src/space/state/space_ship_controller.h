#pragma once
// Class-wide fields of SpaceShipController: the spaceship of the space levels.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct SpaceShipController {
  static inline Shared<int> verticalShip{"SpaceShipController.verticalShip", 0};
  static inline Shared<bool> fireShip{"SpaceShipController.fireShip", false};
  static inline Shared<int> lives{"SpaceShipController.lives", 100};
  static inline Shared<int> bullets{"SpaceShipController.bullets", 200};
  static inline Shared<bool> isGameStart{"SpaceShipController.isGameStart", false};  // The ship accepts control.
};

}  // namespace eg::state
