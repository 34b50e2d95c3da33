#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The spaceship of the space levels.
class SpaceShipController : public Behaviour {
 public:
  static inline Shared<int> verticalShip{"SpaceShipController.verticalShip", 0};
  static inline Shared<bool> fireShip{"SpaceShipController.fireShip", false};
  static inline Shared<int> lives{"SpaceShipController.lives", 100};
  static inline Shared<int> bullets{"SpaceShipController.bullets", 200};
  static inline Shared<bool> isGameStart{"SpaceShipController.isGameStart", false};
};

}  // namespace eg
