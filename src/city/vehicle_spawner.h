#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// Flying traffic: offers a flying car or train every 3 seconds; the vehicle places itself.
class VehicleSpawner : public Behaviour {
 public:
  // The whole city scrolls right at kShiftSpeed (level 8's flight); traffic and smoke follow it.
  static inline Shared<bool> transportShift{"VehicleSpawner.transportShift", true};
  static constexpr float kShiftSpeed = 5;
  static constexpr float kTryEvery = 3;

  Template flyingTrainPrefab;
  Template flyingCarPrefab;
  bool isOn = true;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  Routine SpawnTransport();
};

}  // namespace eg
