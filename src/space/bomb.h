#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;
class SpriteRenderer;

// The bomb a bomber carries: it rides along until released, then flies right by itself; when it
// strikes the spaceship it bursts where it is.
class Bomb : public Behaviour {
 public:
  static constexpr float kSpeed = 10;
  static constexpr float kGoneX = 25;
  static constexpr float kBurstTime = 0.5f;

  // Scene data.
  GameObject* bang = nullptr;
  AudioSource* boom = nullptr;

  // State.
  bool isStart = false;   // released by the bomber
  bool isTouch = false;   // struck the spaceship (set by the ship)
  float timer = 0;
  bool isPlayed = false;
  bool isApart = false;

  void describe(Fields& f) override;
  void everyFrame() override;
};

}  // namespace eg
