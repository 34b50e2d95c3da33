#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// On a level's pause button: when the player looks away (another window takes the focus, the
// window is hidden or minimised, the app goes to the background, the browser tab is hidden) a
// running level pauses as if the button were tapped, and stays paused until the player resumes.
class PauseWhenAway : public Behaviour {
 public:
  void everyFrame() override;
};

}  // namespace eg
