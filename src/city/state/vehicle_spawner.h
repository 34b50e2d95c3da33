#pragma once
// Class-wide fields of VehicleSpawner: flying traffic.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct VehicleSpawner {
  static inline Shared<bool> transportShift{"VehicleSpawner.transportShift", true};  // Traffic and smoke drift with the scrolling city.
};

}  // namespace eg::state
