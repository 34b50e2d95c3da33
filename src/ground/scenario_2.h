#pragma once
#include <cstdint>

#include "ground/state/scenario_2.h"
#include "core/level_door.h"
#include "platform/scene/handle.h"

namespace eg {

class Slider;
class Text;

// The script of level 2: one flying robot, then a pair, while foot soldiers walk in from both
// ends of the street; won once the robot force is spent and no enemy is left.
class Scenario_2 : public LevelDoor, public state::Scenario_2 {
 public:
  // Scene data.
  GameObject* guide = nullptr;
  Template flyingRobot;
  Template alienGround;
  Slider* healthBar = nullptr;
  Text* winText = nullptr;

  // State.
  float timer = 0;         // whole seconds of game time, counted by Timer
  float alienTimer = 0;
  float delay = 0;         // extra seconds before the next soldier, 0 to 3
  GameObject* character = nullptr;
  GameObject* arrow = nullptr;
  Handle spawned_1;        // the last robot cloned
  bool isWin = false;
  bool isPermitted = false;
  float alienSide = 10.4f;

  // The level map's entry values, set before the scene loads.
  static void enter(Game& game);
  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void enemyDied(const EnemyReport& r) override;

  Routine Timer();

 private:
  void winWork();
};

}  // namespace eg
