#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;

// A comet: it crosses the screen fast along its own heading, strikes the spaceship once for 25
// lives, and is gone 4 seconds after it appeared (0.8 seconds after a strike).
class KometaController : public Behaviour {
 public:
  static constexpr float kSpeed = 20;
  static constexpr int kDamage = 25;
  static constexpr float kLifetime = 4;
  static constexpr float kAfterStrike = 0.8f;

  // Scene data.
  GameObject* explosionSprite = nullptr;
  AudioSource* explosion = nullptr;

  // State.
  GameObject* player = nullptr;
  bool isSubstracted = false;
  bool isCollision = false;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void onContactContinue(GameObject& other) override;
  // The first frame of contact counts as well: a strike must not wait for a second step.
  void onContactBegin(GameObject& other) override { onContactContinue(other); }

 private:
  bool removalAsked_ = false;
};

}  // namespace eg
