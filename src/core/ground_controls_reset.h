#pragma once
// A script that drives the hero (the city level's opening) switches the touch controls off and
// holds a direction; a level left half-way must not leave them so for the next ground level.
#include "core/class_wide.h"

namespace eg {

inline void restoreGroundControls() {
  state::MultiTouch::touch = true;
  state::Character::horizontalPlayer = 0;
}

}  // namespace eg
