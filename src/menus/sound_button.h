#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// The sound switch.
class SoundButton : public Behaviour {
 public:
  static inline Shared<int> soundOn{"SoundButton.soundOn", 0};   // nonzero = muted
};

}  // namespace eg
