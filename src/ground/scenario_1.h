#pragma once
#include <cstdint>

#include "ground/state/scenario_1.h"
#include "core/level_door.h"
#include "platform/scene/handle.h"

namespace eg {

class Rigidbody;
class Slider;
class Text;
class UFOThiefSpawn;

// The script of level 1: two buses land foot soldiers, then a UFO hunts the hero with its light.
class Scenario_1 : public LevelDoor, public state::Scenario_1 {
 public:
  // Scene data.
  Slider* healthBar = nullptr;
  Template UFO;
  Template UFOBus;
  Template AlienGround;
  GameObject* startWindow = nullptr;
  GameObject* guide_1 = nullptr;
  GameObject* guide_2 = nullptr;
  Text* winText = nullptr;

  // State.
  GameObject* character = nullptr;
  GameObject* arrow = nullptr;
  // What the script spawned can be destroyed under it: kept through handles.
  Handle spawned_1, spawned_2, spawned_3;   // the two buses and the hunting UFO
  Handle spawnedAlien;
  Handle lightUFO;
  Rigidbody* rbUFO = nullptr;               // valid while spawned_3 lives
  uint8_t stage = 1;
  float timer = 0;
  bool isWin = false;
  bool isPermitted = false;
  uint8_t phase = 0;   // 0 hover, 1 left, 2 right, 3 fly away
  bool down = false;
  bool lightStarted = false;

  // The level map's entry values, set before the scene loads.
  static void enter(Game& game);
  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void everyPhysicsStep() override;
  void enemyDied(const EnemyReport& r) override;
  void enemyHit(const EnemyReport& r) override;

  GameObject* LandingUFO(Vec2 place, bool flip, GameObject* bus);
  GameObject* AngryUFO(GameObject* ufo);
  Routine MessageDelay();
  Routine DeathLight();

 private:
  void winWork();
  UFOThiefSpawn* thiefSpawn_ = nullptr;
};

}  // namespace eg
