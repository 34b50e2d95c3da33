#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;
class Collider;
class Rigidbody;
class SpriteRenderer;

// A rock of the asteroid belt: drifts right and spins, breaks after three bolts and drops one
// coin, and takes 2 from the level's count when it goes, shot or let through.
class AsteroidController : public Behaviour {
 public:
  static constexpr Vec2 kDrift{5, 0};
  static constexpr float kHideAfter = 0.1f;
  static constexpr float kRemoveAfter = 0.8f;
  static constexpr float kPastRight = 1;

  // Scene data.
  GameObject* explosionSprite = nullptr;
  Template coinPrefab;
  AudioSource* explosion = nullptr;

  // State.
  GameObject* scenario = nullptr;
  float right = 0;
  Rigidbody* rb = nullptr;
  Collider* col = nullptr;
  SpriteRenderer* sprite = nullptr;
  int8_t lives = 3;
  bool isDestroyed = false;
  bool isInstantiated = false;
  float timer = 0;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void everyPhysicsStep() override;
  void onOverlapBegin(GameObject& other) override;
};

}  // namespace eg
