#pragma once
#include <cstdint>

#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;
class LineRenderer;

// The giant robot of level 4: once switched on it sways its arms, turns its eye to the hero and
// burns him with its laser, an explosion at the hero about every second it keeps him in sight.
// When its lives run out its head falls off.
class BigRobotController : public Behaviour {
 public:
  // Swings one arm between about -10 and +10 degrees from upright and returns the new swing
  // direction; a left arm turns up counter-clockwise, a right arm clockwise.
  static bool RotateArms(GameObject& arm, bool isRight, bool turnUp, uint8_t speed);

  // Scene data.
  GameObject* leftArm = nullptr;
  GameObject* rightArm = nullptr;
  GameObject* headParent = nullptr;
  GameObject* head = nullptr;
  GameObject* eyeParent = nullptr;
  Template explosive;
  AudioSource* broken = nullptr;
  AudioSource* explotion = nullptr;
  bool isOn = false;
  GameObject* wreck = nullptr;   // optional: the smoke switched on once it breaks

  // State.
  LineRenderer* lr = nullptr;
  GameObject* player = nullptr;
  AudioSource* activated = nullptr;
  bool isActivated = false;
  bool isBroken = false;
  bool isHeadDestroyed = false;
  int8_t lives = 100;
  float shotTimer = 0;
  Vec3 addPosition{0, 0, -5};
  bool isLooking = false;
  bool turnUp = true;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void onOverlapBegin(GameObject& other) override;

 private:
  void showLaser(bool on);
  void breakDown();
};

}  // namespace eg
