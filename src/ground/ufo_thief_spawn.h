#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// Sends a thief UFO in from the top every 4 s, at random, until the level is won.
class UFOThiefSpawn : public Behaviour {
 public:
  Template UFOThief;
  bool isWin = false;
  float timer = 0;

  void describe(Fields& f) override;
  void everyFrame() override;
};

}  // namespace eg
