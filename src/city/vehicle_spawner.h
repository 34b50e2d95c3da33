#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"
#include "core/state/vehicle_spawner.h"

namespace eg {

// Flying traffic: offers a flying car or train every 3 seconds; the vehicle places itself.
class VehicleSpawner : public Behaviour, public state::VehicleSpawner {
 public:
  // While transportShift is set the whole city scrolls right at this speed; traffic follows it.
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
