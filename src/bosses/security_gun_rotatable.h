#pragma once
#include <cstdint>

#include "core/enemy.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/handle.h"

namespace eg {

class AudioSource;
class Rigidbody;

// A gun carriage on a rail of the king's hall: patrols between x = -5 and 5 with its barrel at
// rest, stops and fires at a hero within 5 m once the barrel points at him. Hits on it are paid
// into the final level's forces too.
class SecurityGunRotatable : public Enemy {
 public:
  SecurityGunRotatable() : Enemy(kMachineDamage) {}

  GameObject* gun = nullptr;
  GameObject* muzzle = nullptr;
  Template bulletPrefab;
  AudioSource* boom = nullptr;
  AudioSource* deadSound = nullptr;

  Rigidbody* rb = nullptr;
  Handle player;   // the hero, gone in the closing movie
  bool blasterLooking = false;
  float gunTimer = 0;
  float shootingRate = 0.5f;
  float relaxAngle = -90;
  uint8_t gunSpeed = 30;
  bool isSet = false;
  bool isDirectionSet = false;
  int8_t direction = 0;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void everyPhysicsStep() override;
  void onOverlapBegin(GameObject& other) override;

  void Attack();
  void BlastersRelax();
  void MoveGun();

 private:
  void onKilled() override;
  bool heroNear() const;
  GameObject* hero() const;
};

}  // namespace eg
