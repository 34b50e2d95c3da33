#pragma once
#include <cstdint>
#include <vector>

#include "bosses/state/ufo_alien_controller.h"
#include "core/level_door.h"

namespace eg {

class AudioSource;
class Character;
class Game;
class Rigidbody;
class Slider;
class Text;

// The mothership of level 3, which is also that level's script: it cruises, dives and drops
// soldiers at the bottom of each dive, sweeps the street with its light, keeps its lives on the
// health bar, and declares the win once it is beaten and the street is clear.
class UFOAlienController : public LevelDoor, public state::UFOAlienController {
 public:
  // Back to the level map: time runs, the level counts as playing, and "Menu" loads directly.
  static void LoadLevelMap(Game& game);
  // "Progress" becomes 5 unless it is already higher.
  static void IncreaseProgress(Game& game);

  // Scene data.
  AudioSource* alienDieSound = nullptr;
  GameObject* guide = nullptr;
  GameObject* circle = nullptr;
  Template alienPrefab;
  GameObject* lightUFO = nullptr;
  GameObject* character = nullptr;
  Slider* healthBar = nullptr;
  Text* winText = nullptr;
  GameObject* wreck = nullptr;   // optional: the smoke switched on once it is beaten

  // State.
  GameObject* arrow = nullptr;
  float speed = 3;
  int8_t flipX = -1;
  int8_t flipY = -1;
  float upperBorder = 2;
  float lowerBorder = 0.25f;
  float extremeBorder = 3.5f;
  int spawnCounter = 0;
  bool isWin = false;
  bool isSet = false;
  bool flipSet = true;
  bool flipYSet = false;
  bool spawnPermission = true;
  bool firePermission = true;
  bool showAd = false;
  Rigidbody* rb = nullptr;
  std::vector<GameObject*> aliens;

  // The level map's entry values, set before the scene loads.
  static void enter(Game& game);
  void describe(Fields& f) override;
  void onCreate() override;
  void onFirstFrame() override;
  void everyPhysicsStep() override;
  void everyFrame() override;
  void onOverlapBegin(GameObject& other) override;
  void enemyDied(const EnemyReport& r) override;
  // A mothership left by the level menu is whole again.
  void leftForMenu() override { livesUFO.reset(); }

  void MovingVertical();
  void MovingHorizontal();
  void MovingController();
  void Spawn();
  void Death();
  Routine GuideTimer();
  Routine SpawnTimer();
  Routine FireTimer();
  Routine LightOff();

 private:
  void setLight(bool on);
  Character* hero_ = nullptr;
};

}  // namespace eg
