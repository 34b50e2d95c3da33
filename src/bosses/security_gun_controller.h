#pragma once
#include "core/enemy.h"
#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;
class Rigidbody;

// The gun on its rail in level 9: waits 5 s, then rises to the hero's height and fires double
// bursts for 2 s, ducks below him for 2 s, and so on. Destroyed, it falls away and lets the
// bomber come.
class SecurityGunController : public Enemy {
 public:
  SecurityGunController() : Enemy(kMachineDamage) {}

  Template bulletPrefab;
  AudioSource* boom = nullptr;
  AudioSource* deadSound = nullptr;

  Rigidbody* rb = nullptr;
  GameObject* player = nullptr;
  float timer = 0;
  float shootTimer = 0;
  float shootingRate = 0.15f;
  bool fire = true;
  bool isSet = false;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void everyPhysicsStep() override;
  void onOverlapBegin(GameObject& other) override;

  Routine Attack();
  void Fire();

 private:
  void onKilled() override;
};

}  // namespace eg
