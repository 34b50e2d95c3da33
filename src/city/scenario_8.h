#pragma once
#include <cstdint>
#include <vector>

#include "core/level_door.h"
#include "platform/scene/handle.h"
#include "city/state/scenario_8.h"

namespace eg {

class Arrival;
class Camera;
class PoliceCarChase;
class Slider;
class SpriteRenderer;
class Text;

// The script of level 8: on the first visit of a run the hero's ship flies over the scrolling
// city with a police car on its tail and lands; then a police car lets out two soldiers and the
// fighting platform comes, until the city force is beaten.
class Scenario_8 : public LevelDoor, public state::Scenario_8 {
 public:
  // The force left once both soldiers of the police car are dead.
  static constexpr int kPlatformAt = 290;

  // Scene data.
  GameObject* nearObjects = nullptr;
  GameObject* farObjects = nullptr;
  std::vector<Template> skyscrapers;
  std::vector<Template> stones;
  GameObject* spaceShip = nullptr;
  SpriteRenderer* booth = nullptr;
  int boothBehindHero = 395;   // the booth's drawing order once the hero has stepped out
  GameObject* magnet = nullptr;
  GameObject* driver = nullptr;
  Template policeCarPrefab;
  Template policeCarChasePrefab;
  Template fightingPlatformPrefab;
  Slider* healthBar = nullptr;
  Text* winText = nullptr;
  // The HUD and the ground controls: away during the flight, back once the hero has stepped out.
  std::vector<GameObject*> hiddenInFlight;

  // State.
  float timer = 0;
  GameObject* character = nullptr;
  GameObject* arrow = nullptr;
  Handle chaseSpawned;
  bool isWin = false;
  bool isPermitted = false;
  Camera* cam = nullptr;
  Vec2 leftCorner, rightCorner;
  float width = 0;
  float up = 0, left = 0, right = 0;
  Handle spawned;
  bool stopped = false, stonesStopped = false;
  bool shipStart = false;
  bool wakeUp = false;
  bool isInstantiate = false;
  bool platformSpawned = false;

  // The level map's entry values, set before the scene loads.
  static void enter(Game& game);
  void describe(Fields& f) override;
  void onCreate() override;
  void onFirstFrame() override;
  void everyFrame() override;
  void enemyDied(const EnemyReport& r) override;
  void enemyHit(const EnemyReport& r) override;
  void shipLanded() override;

  Routine SpawnBuildings();
  Routine SpawnStones();

 private:
  void SpawnSkyscrapers(float xPosition);
  void scrollIn(GameObject* clone);
  void longOpening();
  void shortOpening();
  void arrive(float dt);
  void byStage(float dt);
  void winWork();
  void showFlightHidden(bool shown);
  void showLives();

  Arrival* arrival_ = nullptr;
  GameObject* gondola_ = nullptr;
};

}  // namespace eg
