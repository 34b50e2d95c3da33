#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"
#include "platform/scene/handle.h"

namespace eg {

// A chimney that makes its smoke puffs (0 to amount) one at a time; the puffs then loop by
// themselves. While the city scrolls it waits, unless it is told to launch anyway.
class SmokeEmitter : public Behaviour {
 public:
  bool launch = false;
  Template smokePrefab;
  float rate = 0.3f;
  uint8_t amount = 2;
  int count = 0;   // wider than amount, so it cannot wrap past 255 and smoke forever

  void describe(Fields& f) override;
  void onActivate() override;
  void onFirstFrame() override;
  Routine SpawnSmoke();

 private:
  bool cityScrolls() const;
  Handle city_;   // the object whose CityScroll says whether the city scrolls
};

}  // namespace eg
