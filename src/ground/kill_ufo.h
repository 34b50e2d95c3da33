#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"

namespace eg {

// Hit counter of a UFO: every hero bullet on it is reported to its level (level 1 counts the
// hunting UFO's hits against its alien force).
class KillUFO : public Behaviour {
 public:
  uint8_t levelNumber = 0;
  void describe(Fields& f) override;
  void onOverlapBegin(GameObject& other) override;
};

}  // namespace eg
