#pragma once
#include "core/screen_bounds.h"
#include "bosses/state/scenario_9.h"
#include "core/level_door.h"

namespace eg {

class Camera;
class Text;

// The script of level 9: the security gun first, then the robot bomber two seconds after the
// gun falls; the level is won by leaving it to the left.
class Scenario_9 : public LevelDoor, public state::Scenario_9 {
 public:
  Template bomberRobotPrefab;
  Text* winText = nullptr;
  GameObject* guide = nullptr;

  Camera* cam = nullptr;
  ScreenBounds screen;   // the picture's edges, taken on creation
  GameObject* character = nullptr;
  bool isWin = false;
  float timer = 18;

  // The level map's entry values, set before the scene loads.
  static void enter(Game& game);
  void describe(Fields& f) override;
  void onCreate() override;
  void onFirstFrame() override;
  void everyFrame() override;
  void enemyDied(const EnemyReport& r) override;
};

}  // namespace eg
