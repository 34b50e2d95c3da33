#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// The "+N" points popup: rises 2 units a second and goes away after 1.5 s of game time.
class FlyingScores : public Behaviour {
 public:
  void onFirstFrame() override;
  void everyFrame() override;
};

}  // namespace eg
