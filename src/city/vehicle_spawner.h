#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// Flying traffic.
class VehicleSpawner : public Behaviour {
 public:
  static inline Shared<bool> transportShift{"VehicleSpawner.transportShift", true};
};

}  // namespace eg
