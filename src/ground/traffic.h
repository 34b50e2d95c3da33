#pragma once
#include <vector>

#include "platform/scene/behaviour.h"

namespace eg {

// Sends cars along the street's two lanes: one attempt every instPeriod seconds, half of them empty.
class Traffic : public Behaviour {
 public:
  std::vector<Template> cars;
  float instPeriod = 2;
  float timer = 0;
  int chanceCar = 0, side = 0;
  float positionX = 0, positionY = 0;

  void describe(Fields& f) override;
  void everyFrame() override;
  void SpawnAttempt();
};

}  // namespace eg
