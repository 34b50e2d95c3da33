#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"

namespace eg {

// Hit counter of a UFO: in level 1 every hero bullet on the hunting UFO lowers the alien force.
class KillUFO : public Behaviour {
 public:
  uint8_t levelNumber = 0;
  void describe(Fields& f) override;
  void onOverlapBegin(GameObject& other) override;
};

}  // namespace eg
