#pragma once
// Class-wide fields of SoundButton: the sound switch.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct SoundButton {
  static inline Shared<int> soundOn{"SoundButton.soundOn", 0};  // Copy of the stored switch: nonzero = muted.
};

}  // namespace eg::state
