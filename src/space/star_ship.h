#pragma once
// What the three alien ships of the space battle share: they enter from the left, fly right at a
// fixed speed and steer only vertically, take the ship's bolts, die in a small explosion that
// scatters their parts and drops a coin, and count toward the level's target when they die or
// leave on the right. Each kind gives its numbers, its parts and its steering.
#include <cstdint>
#include <vector>

#include "core/enemy.h"

namespace eg {

class AudioSource;
class Rigidbody;
class Sprite;
class SpriteRenderer;

class StarShip : public Enemy {
 public:
  // How a kind differs.
  struct Kind {
    int damage;          // per ship's bolt
    int leaveValue;      // taken from Scenario_7.lives past the right edge
    int deathValue;      // taken when the wreck is switched off
    float switchOff;     // seconds from death to switching the wreck off
  };
  static constexpr float kPastRight = 2;
  static constexpr float kGone = 10;          // a wreck is removed this long after death
  static constexpr int kCometDamage = 100;
  static constexpr int kRamDamage = 10;

  // Scene data.
  Template coinPrefab;
  const Sprite* bang = nullptr;
  AudioSource* boom = nullptr;
  uint8_t speed = 5;
  uint8_t strength = 10;

  // State.
  GameObject* player = nullptr;
  Rigidbody* rb = nullptr;
  int8_t verticalShip = 0;
  int8_t horizontalShip = 0;
  float bangTimer = 0;
  bool isDestroyed = false;
  bool isDisabled = false;
  bool isCoinSpawned = false;
  float right = 0;

  void onFirstFrame() override;
  void everyFrame() override;
  void everyPhysicsStep() override;
  void onOverlapBegin(GameObject& other) override;
  void onContactBegin(GameObject& other) override;

  void Death();
  const Kind& kind() const { return kind_; }

 protected:
  explicit StarShip(const Kind& k) : Enemy(HeroBulletDamage{k.damage, 0, 0}), kind_(k) {}
  void describeShared(Fields& f);

  // A part thrown off at death, moving along its own axes at (a, b) units a second.
  struct Scatter {
    GameObject* part;
    Vec2 velocity;
  };
  // The kind's parts and their throw, told on first frame once the random draws are made.
  virtual void scatterParts(std::vector<Scatter>& out) = 0;
  // Steering and weapons of a living ship, every frame after the common steps.
  virtual void fly() = 0;
  // The first death frame: the explosion picture (and whatever the kind lets go of).
  virtual void explode() = 0;
  // The wreck's picture goes once its delay has run out.
  virtual void switchOffWreck() = 0;

  Vec3 playerPosition() const;

 private:
  Kind kind_;
  std::vector<Scatter> scatter_;
};

// One turning gun of a fighter or a star bike.
struct Blaster {
  GameObject* gun = nullptr;
  AudioSource* sound = nullptr;
  float timer = 0;
  bool looking = false;
};

// The gunnery the fighter and the star bike share: they aim while far from the ship and rest
// their guns otherwise.
class GunShip : public StarShip {
 public:
  static constexpr float kShotEvery = 0.2f;
  static constexpr float kAttackFrom = 5;     // attack while the ship is farther right than this
  static constexpr float kAttackLeft = -6;    // and the attacker is right of this
  static constexpr float kDodgeWithin = 4.5f;

  Template bulletPrefab;
  uint8_t gunSpeed = 20;
  float relaxAngle = 0;
  bool attack = false;
  int8_t x1 = 0, x2 = 0, y1 = 0;

  void Attack();
  void BlastersRelax();

  void onFirstFrame() override;

 protected:
  GunShip(const Kind& k, uint8_t gun) : StarShip(k), gunSpeed(gun) {}
  void fly() override;
  // The kind's guns, told once by its constructor.
  std::vector<Blaster*> guns_;
};

}  // namespace eg
