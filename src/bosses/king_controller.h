#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"
#include "platform/scene/handle.h"

namespace eg {

// The alien king on his balcony: swings his arms, and when the hero stands right below him
// winds up an arm and throws a bomb, at most every 2 s. Every hit on him is paid into the final
// level's forces.
class KingController : public Behaviour {
 public:
  Template bombPrefab;
  GameObject* leftArm = nullptr;    // on the viewer's right: throws to the right
  GameObject* rightArm = nullptr;
  bool power = true;
  bool turnUpLeft = true, turnUpRight = true;

  Handle player;   // the hero, gone in the closing movie
  bool fire = false;
  float difference = 0;
  int8_t side = 0;
  float rateTimer = 0;
  bool isInstantiate = false;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void onOverlapBegin(GameObject& other) override;

  void ThroughBomb();
};

}  // namespace eg
