#pragma once
#include "bosses/state/scenario_4.h"
#include "core/level_door.h"

namespace eg {

class AudioSource;
class BigRobotController;
class Slider;
class SpriteRenderer;
class Text;

// The script of level 4: ten seconds in, the big robot drops onto the building and knocks its
// antennas down; soldiers keep coming from both sides until the robot is beaten.
class Scenario_4 : public LevelDoor, public state::Scenario_4 {
 public:
  // Topples a falling antenna by a frame's worth; true once it has fallen below 0 and is gone.
  static bool AntennaFly(GameObject& antenna, bool antennaFall);
  // A passing saucer flies left until it is well past the edge.
  static void UFOFly(GameObject& ufo);

  // Scene data.
  AudioSource* explosion = nullptr;
  GameObject* bigRobot = nullptr;
  Template alienGround;
  Slider* healthBar = nullptr;
  Text* winText = nullptr;
  GameObject* antenna_1 = nullptr;
  GameObject* antenna_2 = nullptr;
  SpriteRenderer* windows = nullptr;
  GameObject* UFO_1 = nullptr;
  GameObject* UFO_2 = nullptr;
  GameObject* guide = nullptr;

  // State.
  float timer = 0;
  float alienTimer = 0;
  float delay = 0;
  GameObject* character = nullptr;
  GameObject* arrow = nullptr;
  bool isWin = false;
  bool isSet = false;
  bool isPermitted = false;
  float alienSide = -10.4f;
  bool antennaFall_1 = false;
  bool antennaFall_2 = false;

  // The level map's entry values, set before the scene loads.
  static void enter(Game& game);
  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void enemyHit(const EnemyReport& r) override;

  void BigRobotSpawn();
  Routine GuideTimer();

 private:
  BigRobotController* robot_ = nullptr;
};

}  // namespace eg
