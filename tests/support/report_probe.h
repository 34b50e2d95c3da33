#pragma once
// Stands in for a level's script: keeps what enemies reported to their level, and counts the
// points a test gives it.
#include <vector>

#include "core/level_door.h"
#include "platform/services/loop.h"

namespace eg::test {

class ReportProbe : public LevelDoor {
 public:
  std::vector<EnemyReport> deaths, hits;
  int runPoints = 0;
  int leftForMenuCalls = 0;
  void enemyDied(const EnemyReport& r) override { deaths.push_back(r); }
  void enemyHit(const EnemyReport& r) override { hits.push_back(r); }
  int points() const override { return runPoints; }
  void leftForMenu() override { ++leftForMenuCalls; }
};

// Adds a probe on a new object "Scenario" of the game's scene.
inline ReportProbe& addReportProbe(Game& game) {
  game.registry().add<ReportProbe>("ReportProbe");
  return *static_cast<ReportProbe*>(game.scene().createObject("Scenario").addComponent("ReportProbe"));
}

}  // namespace eg::test
