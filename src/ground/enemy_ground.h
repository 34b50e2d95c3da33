#pragma once
#include <cstdint>
#include <vector>

#include "core/enemy.h"
#include "platform/scene/behaviour.h"

namespace eg {

class Animator;
class AudioSource;
class CapsuleCollider;
class Rigidbody;
class SpriteRenderer;

// The walking alien with a gun: chases the hero (or patrols a roof), fires in 2.5 s phases,
// pays its death into the current level and drops one gift.
class EnemyGround : public Enemy {
 public:
  EnemyGround() : Enemy({25, 100, 200}) {}

  // Designer and spawner fields.
  AudioSource* blasterShotSound = nullptr;
  uint8_t deathMode = 1;
  bool isBlaster = true;
  bool onRoof = false;
  int8_t roofSide = -1;
  float playerOffset = 3;
  bool isOn = true;
  LayerMask groundLayer;
  Template bulletPrefab;
  GiftPrefabs gifts;

  // Internal state, public so that scripts and tests can look at it.
  GameObject* character = nullptr;
  float speed = 1;
  float shootingRate = 0.15f;
  float myTime = 0;
  float shotAngle = 180;
  float offset = -0.9f;
  float alpha = 1;
  float x = 0;
  int horizontal = 0;
  bool fire = false;
  bool upMode = false;
  bool onGround = false;
  float deathTimer = 0;

  void describe(Fields& f) override;
  void onCreate() override;
  void onFirstFrame() override;
  void everyPhysicsStep() override;
  void everyFrame() override;
  void onOverlapBegin(GameObject& other) override;

  Routine Attack();
  void CheckGround();
  void groundAI();
  void Move();
  void AlienManagement();
  void Shot();
  void Fly();
  void Death();

 private:
  void face(bool flipped);
  void onKilled() override;
  void payDeath();

  Rigidbody* rb_ = nullptr;
  Animator* anim_ = nullptr;
  SpriteRenderer* sr_ = nullptr;
  CapsuleCollider* capsule_ = nullptr;
  // The two mirrored part rigs "Left" and "Right" (facing left is the unflipped look).
  GameObject* rigLeft_ = nullptr;
  GameObject* rigRight_ = nullptr;
  bool flipped_ = false;
  bool faced_ = false;
};

}  // namespace eg
