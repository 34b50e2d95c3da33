#pragma once
#include <cstdint>

#include "city/state/vehicle_spawner.h"
#include "core/city_scroll.h"

namespace eg {

// Flying traffic: offers a flying car or train every 3 seconds; the vehicle places itself.
class VehicleSpawner : public CityScroll, public state::VehicleSpawner {
 public:
  // While transportShift is set the whole city scrolls right at this speed; traffic follows it.
  static constexpr float kShiftSpeed = 5;
  static constexpr float kTryEvery = 3;

  Template flyingTrainPrefab;
  Template flyingCarPrefab;
  bool isOn = true;

  // The city stops scrolling: the scripts of scenes with a still street call it on their first frame.
  static void stopScrolling() { transportShift = false; }
  // The level entry's part for a still street.
  static void stillCityEntry(Game&) { stopScrolling(); }
  bool cityScrolls() const override { return transportShift; }

  void describe(Fields& f) override;
  void onFirstFrame() override;
  Routine SpawnTransport();
};

}  // namespace eg
