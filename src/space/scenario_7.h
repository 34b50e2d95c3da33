#pragma once
#include <cstdint>

#include "space/state/scenario_7.h"
#include "space/flight_script.h"

namespace eg {

// The script of level 7, the space battle: every 3 seconds it rolls for a group of alien ships
// from the left and every 6 seconds a comet crosses. Once the count is beaten a giant comes
// through from the right, the ship is released at 18 s and the level ends at 23 s.
class Scenario_7 : public FlightScript, public state::Scenario_7 {
 public:
  static constexpr int kStars = 37;
  static constexpr float kCometEvery = 6;
  static constexpr float kGiantFrom = 35;
  static constexpr float kReleaseAfter = 18;
  static constexpr float kEndAfter = 23;

  // Scene data beside the flight's own; the screen's right edge is also class-wide.
  Template throughTime;
  Template bikerPrefab;
  Template fighterPrefab;
  Template bomberPrefab;
  float delay = 3;

  // State.
  float winTimer = 0;
  float scenarioTimer = 0;
  bool isGiantStart = false;
  bool isConstraintsSet = false;
  uint8_t rand = 0;

  // The level map's entry values, set before the scene loads.
  static void enter(Game& game);
  void describe(Fields& f) override;
  void onCreate() override;
  void onFirstFrame() override;
  void everyFrame() override;
  void everyPhysicsStep() override;
  // Each ship kind pays its own value, shot or gone past.
  void enemyDied(const EnemyReport& r) override;
  void enemyEscaped(const EnemyReport& r) override;

  Routine KometsSpawn();
  void GenerateKomets();
  void ShipsSpawn(const Template& ship, uint8_t pattern);

 private:
  void win(float dt);
  bool shipLost() const;
};

}  // namespace eg
