#pragma once
#include "core/enemy.h"
#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;
class Rigidbody;

// The city's last enemy: enters from the left, hovers just above the hero's height and, every
// 2 seconds by turns, shields itself or opens up, firing pairs of bullets whenever it is level
// with the hero and taking the hero's hits off the city force. Beaten, it drops six coins and
// rises out of the screen. Its lives are the city force's.
class FightingPlatformController : public Enemy {
 public:
  FightingPlatformController() : Enemy(kDamage) {}

  static constexpr HeroBulletDamage kDamage{8, 12, 18};
  static constexpr float kPhase = 2;
  static constexpr float kHoverAbove = 0.6f;   // over the hero's y
  static constexpr float kLevelBand = 0.2f;
  static constexpr float kHoldX = -4;
  static constexpr float kEnterSpeed = 5;
  static constexpr float kRiseSpeed = 3;
  static constexpr float kGoneY = 20;

  GameObject* protection = nullptr;
  Template bulletPrefab;
  Template coinPrefab;
  AudioSource* boom = nullptr;
  float shootingRate = 0.1f;

  Rigidbody* rb = nullptr;
  GameObject* player = nullptr;
  float shootTimer = 0;
  bool fire = false;
  bool giftSpawned = false;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void everyPhysicsStep() override;
  void onOverlapBegin(GameObject& other) override;

  void onKilled() override;
  Routine Attack();
  void Fire();
  // Within the band of the height it holds over the hero.
  bool levelWithHero() const;
};

}  // namespace eg
