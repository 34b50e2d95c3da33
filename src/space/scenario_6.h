#pragma once
#include <cstdint>
#include <vector>

#include "space/state/scenario_6.h"
#include "space/flight_script.h"

namespace eg {

class SpriteRenderer;

// The script of level 6: the ship leaves the home sky, then waves of rocks and single comets
// come in from the left every 3 seconds until 60 rocks have gone by; the ship then flies out to
// the left and the level ends in the advertising window or on the level map.
class Scenario_6 : public FlightScript, public state::Scenario_6 {
 public:
  static constexpr float kWaveDelay = 3;
  static constexpr float kFlightScale = 0.35f;
  static constexpr float kPushAfter = 7;
  static constexpr float kEndAfter = 12;

  // Scene data beside the flight's own.
  GameObject* sky = nullptr;
  GameObject* nativeStars = nullptr;
  GameObject* moon = nullptr;
  GameObject* moonHalo = nullptr;
  std::vector<Template> asteroids;
  GameObject* guide = nullptr;

  // State.
  float startTimer = 0;
  float starsTimer = 0;
  bool isTurnOn = false;
  bool isStarsFlyingStart = false;
  Vec3 scaleSpeed{0.03f, 0.03f, 0.03f};
  uint8_t asteroidsCount = 0;
  float timer = 0;

  // The level map's entry values, set before the scene loads.
  static void enter(Game& game);
  void describe(Fields& f) override;
  void onCreate() override;
  void onFirstFrame() override;
  void everyFrame() override;
  void everyPhysicsStep() override;
  void enemyDied(const EnemyReport& r) override;
  void enemyEscaped(const EnemyReport& r) override;

  Routine AsteroidsSpawn();
  void GenerateAsteroids();
  void GenerateKomets();
  void GenerateStars();

 private:
  void opening(float dt);
  void departure(float dt);
  void win(float dt);
  SpriteRenderer* skySprite_ = nullptr;
  SpriteRenderer* haloSprite_ = nullptr;
};

}  // namespace eg
