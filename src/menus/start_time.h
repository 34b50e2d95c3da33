#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// Lets the game run again whenever its object is switched on.
class StartTime : public Behaviour {
 public:
  void onActivate() override;
};

}  // namespace eg
