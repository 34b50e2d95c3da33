#pragma once
#include <cstdint>
#include <vector>

#include "core/screen_bounds.h"
#include "bosses/state/scenario_10.h"
#include "core/level_door.h"
#include "platform/scene/handle.h"

namespace eg {

class Camera;
class Slider;
class Text;

// The script of the final level: the hero's arrival on the flying platform, the fight in the
// king's hall with a robot bomber after 25 s and a flying robot 25 s later, the win once the
// forces are spent and the hall is clear, and the six-scene closing movie.
class Scenario_10 : public LevelDoor, public state::Scenario_10 {
 public:
  GameObject* horElevator = nullptr;
  GameObject* exclamationMark = nullptr;
  GameObject* logo = nullptr;
  Template flyingRobotPrefab;
  Template bomberRobotPrefab;
  GameObject* leftPrinter = nullptr;
  GameObject* rightPrinter = nullptr;
  GameObject* king = nullptr;
  GameObject* spaceShip = nullptr;
  GameObject* alienAtmosphere = nullptr;
  GameObject* levelStuff = nullptr;
  GameObject* controlGaming = nullptr;
  GameObject* UI = nullptr;
  GameObject* window = nullptr;
  GameObject* scene_1 = nullptr;
  GameObject* scene_2 = nullptr;
  GameObject* scene_3 = nullptr;
  GameObject* scene_4 = nullptr;
  GameObject* scene_5 = nullptr;
  GameObject* scene_6 = nullptr;
  Slider* healthBar = nullptr;
  Text* winText = nullptr;
  Text* windowText = nullptr;
  uint8_t sceneNumber = 1;
  // The hall's ends, kept at the picture's edges; the right one closes once the hero is in.
  GameObject* leftWall = nullptr;
  GameObject* rightWall = nullptr;

  Camera* cam = nullptr;
  ScreenBounds screen;   // the picture's edges, taken on creation; the movie's ship reads right
  GameObject* character = nullptr;
  GameObject* arrow = nullptr;
  bool isWin = false, isLoad = false, isSet = false, isPermitted = false, movieEnd = false, isArrived = false;
  Handle flyingRobotSpawned;
  float timer = 0;
  float movieTimer = 0;

  // The level map's entry values, set before the scene loads.
  static void enter(Game& game);
  void describe(Fields& f) override;
  void onCreate() override;
  void onFirstFrame() override;
  void everyFrame() override;
  void enemyDied(const EnemyReport& r) override;
  void enemyHit(const EnemyReport& r) override;

  void PlayMovie();
  void DeleteAll(const std::vector<GameObject*>& objects);

 private:
  void fight();
  void won();
  void caption(int n);
  void shipToTheLeft();
  void show(GameObject* o, bool on);
  // A step of the movie that is over: hidden, and its pictures let go.
  void stepOver(GameObject* step);
  void setPrinters(bool on);
  void closeRightWall();
  int coinsAtWin_ = 0;
  bool rightWallClosed_ = false;
  float heroBody_ = 0.37f;   // half the hero's collider width
};

}  // namespace eg
