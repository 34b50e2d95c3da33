#pragma once
#include <cstdint>

#include "core/enemy.h"
#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;
class Rigidbody;
class SpriteRenderer;

// The robot bomber: shadows the hero from above at a height it redraws every 3 s, drops a bomb
// when right over him, chatters every 6 s, and falls when shot down. It can settle on the flying
// platform, and a hero who lands on it then rides it.
class RobotBomberController : public Enemy {
 public:
  RobotBomberController() : Enemy(kMachineDamage) {}

  Template bombPrefab;
  GameObject* leftEye = nullptr;
  GameObject* rightEye = nullptr;
  SpriteRenderer* mouth = nullptr;
  GameObject* leftExhaust = nullptr;
  GameObject* rightExhaust = nullptr;
  AudioSource* speak_1 = nullptr;
  AudioSource* speak_2 = nullptr;
  AudioSource* speak_3 = nullptr;
  AudioSource* speak_4 = nullptr;
  AudioSource* speak_5 = nullptr;
  AudioSource* brokeSound = nullptr;
  uint8_t level = 9;       // 9, 10 (final level) or 11 (Challenges)
  bool onElevator = false;

  GameObject* player = nullptr;
  Rigidbody* rb = nullptr;
  bool isOn = false;
  bool isDestroyed = false;
  float verticalPosition = 1.5f;
  float speakTimer = 4;
  float movingTimer = 0;
  float bombTimer = 0;
  float speed = 1.5f;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void everyPhysicsStep() override;
  void onOverlapBegin(GameObject& other) override;
  void onContactBegin(GameObject& other) override;
  void onContactEnd(GameObject& other) override;

  void Speaking();
  Routine SpeakImage();
  void Flying();
  void Death();

 private:
  void onKilled() override { Death(); }
  void dropRider();
  void leave();
  float removalTimer = 0;   // Challenges: seconds since it was shot down
};

}  // namespace eg
