#pragma once
#include <cstdint>

#include "core/enemy.h"
#include "core/robot_spawn.h"
#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;
class CapsuleCollider;
class Rigidbody;
class Sprite;
class SpriteRenderer;

// The hovering alien robot: flies to a point beside the hero, hovers at a changing height while
// its turret and eye follow him, fires when the turret is on him, talks now and then, and when
// shot down falls to its ground line, breaks, drops a gift and pays its death into its level.
class FlyingRobot : public Enemy, public RobotPlacement {
 public:
  FlyingRobot() : Enemy(kFlyerDamage) {}

  // Scene data.
  Template bullet;
  GiftPrefabs gifts;
  const Sprite* brokenRobot = nullptr;
  AudioSource* blasterShotSound = nullptr;
  AudioSource* Speak_1 = nullptr;
  AudioSource* Speak_2 = nullptr;
  AudioSource* brokeSound = nullptr;

  // State, public so that scripts and tests can look at it.
  GameObject* blaster = nullptr;
  GameObject* eye = nullptr;
  GameObject* mouth = nullptr;
  GameObject* player = nullptr;
  float timer = 0;
  float speakTimer = 4;
  float movingTimer = 0;
  float verticalPosition = 1.5f;
  int8_t speed = 3;
  bool eyeLooking = false;
  bool blasterLooking = false;
  bool isNearPlayer = false;
  bool isDestroyed = false;
  bool isOn = false;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void everyPhysicsStep() override;
  void onOverlapBegin(GameObject& other) override;
  void onContactBegin(GameObject& other) override;

  void Speaking();
  void Flying();
  Routine SpeakImage();

 private:
  void onKilled() override;   // the wreck on its ground line
  void payDeath();

  Rigidbody* rb_ = nullptr;
  SpriteRenderer* sr_ = nullptr;
  SpriteRenderer* mouthSprite_ = nullptr;
  CapsuleCollider* capsule_ = nullptr;
  float leftmost_ = -1e9f, rightmost_ = 1e9f;   // where it may hover: wholly inside the picture
};

}  // namespace eg
