#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// Flies a bullet straight along its own right direction and removes it after its lifetime.
class Bullet : public Behaviour {
 public:
  static constexpr float kLifetime = 3;

  float bulletSpeed = 10;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
};

// What one hit of each of the hero's bullet kinds takes from a target.
struct HeroBulletDamage {
  int simple, round, rocket;
};

// The two armours most enemies share, in lives per hit of a simple, round and rocket bullet.
inline constexpr HeroBulletDamage kFlyerDamage{5, 20, 50};      // flying robots and UFOs
inline constexpr HeroBulletDamage kMachineDamage{10, 40, 100};  // guns and the robot bomber

// A target's overlap with a hero bullet: the damage for the bullet's tag (0 for anything else).
// Simple and round bullets are used up by the hit; rockets fly on through every target.
int takeHeroBullet(GameObject& bullet, const HeroBulletDamage& damage);

}  // namespace eg
