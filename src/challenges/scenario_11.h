#pragma once
#include <cstdint>

#include "core/level_door.h"
#include "challenges/state/scenario_11.h"
#include "platform/scene/handle.h"

namespace eg {

class Text;

// The script of the Challenges mode: endless soldiers from both ends, flying robots from above
// and UFO raiders now and then, coming faster as the points grow; the points that destroyed
// enemies award, with their popup.
class Scenario_11 : public LevelDoor, public state::Scenario_11 {
 public:
  // Scene data.
  Template flyingRobotPrefab;
  Template bomberRobotPrefab;
  Template alienPrefab, alienWithBigGunPrefab;
  Template thiefUFOPrefab;
  Template flyingScoresPrefab;   // the "+N" popup
  GameObject* startWindow = nullptr;
  Text* scores = nullptr;        // the on-screen points counter

  // State, public so that the start window and tests can reach it.
  bool go = false;               // spawning runs
  float alienTimer = 3, alienTimerRate = 5;
  float flyingRobotTimer = 7, flyingRobotTimerRate = 20;
  float thiefUFOTimer = 10, thiefUFOTimerRate = 50;
  float alienSide = 0;
  int chance = 0;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;

  void enemyDied(const EnemyReport& r) override;
  int points() const override { return currentScores; }
  // Shows "+number" at position and adds number to the run's points.
  void SpawnScores(Vec3 position, int number);

 private:
  void spawnAlien();
  void spawnFlying();
  void spawnRaider();
  // The run ends with the hero's game over: what falls after it no longer counts.
  bool runOver() const;
  float inPicture(float x, float room) const;

  Handle hero_;
};

}  // namespace eg
