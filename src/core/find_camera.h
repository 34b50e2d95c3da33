#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// Binds the canvas on its own object to the main camera.
class FindCamera : public Behaviour {
 public:
  void onFirstFrame() override;
};

}  // namespace eg
