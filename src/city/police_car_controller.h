#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"
#include "platform/scene/handle.h"

namespace eg {

// The police car that comes down onto the street, lets out two alien foot soldiers while its
// officer is hidden, waits 3 seconds and flies away to the upper right.
class PoliceCarController : public Behaviour {
 public:
  static constexpr float kStreetY = -2;
  static constexpr float kWait = 3;
  static constexpr float kGoneX = 15;
  // What the soldiers' deaths pay into: the city force.
  static constexpr uint8_t kCityDeathMode = 3;

  GameObject* police = nullptr;
  GameObject* bottomEngine = nullptr;
  GameObject* backEngine = nullptr;
  Template alienPrefab;
  Template alienWithCannonPrefab;

  Handle spawned;
  uint8_t stage = 0;   // 0 descending, 1 landed, 2 leaving
  float timer = 0;

  void describe(Fields& f) override;
  void everyFrame() override;

 private:
  Handle letOut(const Template& t, float x, float y);
};

}  // namespace eg
