#pragma once
#include "bosses/state/scenario_5.h"
#include "core/level_door.h"
#include "platform/scene/handle.h"

namespace eg {

class SpaceShipLanding;
class Slider;
class Text;

// The script of level 5: once the landed ship's shooter has walked out, soldiers step out of its
// door every seven seconds while flying robots attack in two waves; with the robots down and the
// street clear the hero boards at the door, and the ship's take-off ends the level.
class Scenario_5 : public LevelDoor, public state::Scenario_5 {
 public:
  // Scene data.
  Template alienGround;
  Template alienBigGunGround;
  Template flyingRobotPrefab;
  GameObject* spaceShip = nullptr;
  Slider* healthBar = nullptr;
  Text* winText = nullptr;

  // State.
  Handle flyingRobot;   // the robot cloned last; it may be gone by now
  float alienTimer = 0;
  GameObject* character = nullptr;
  GameObject* arrow = nullptr;
  bool isWin = false;
  bool isSet = false;
  bool isPermitted = false;

  // The level map's entry values, set before the scene loads.
  static void enter(Game& game);
  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void enemyDied(const EnemyReport& r) override;
  void shipLanded() override;
  void shipTookOff() override;

  Routine Timer();

 private:
  void fight();
  void afterTheFight();
  void board();
  SpaceShipLanding* ship_ = nullptr;
};

}  // namespace eg
