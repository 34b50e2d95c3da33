#pragma once
// Stands in for a level's script: keeps what enemies reported to their level, and counts the
// points a test gives it. Or, for a scene built without the level's script, hands each report to
// that level's own table.
#include <vector>

#include "core/level_door.h"
#include "platform/services/loop.h"

namespace eg::test {

class ReportProbe : public LevelDoor {
 public:
  std::vector<EnemyReport> deaths, hits, escapes;
  int runPoints = 0;
  int leftForMenuCalls = 0;
  void enemyDied(const EnemyReport& r) override { deaths.push_back(r); }
  void enemyHit(const EnemyReport& r) override { hits.push_back(r); }
  void enemyEscaped(const EnemyReport& r) override { escapes.push_back(r); }
  int points() const override { return runPoints; }
  void leftForMenu() override { ++leftForMenuCalls; }
};

// Adds a probe on a new object "Scenario" of the game's scene.
inline ReportProbe& addReportProbe(Game& game) {
  game.registry().add<ReportProbe>("ReportProbe");
  return *static_cast<ReportProbe*>(game.scene().createObject("Scenario").addComponent("ReportProbe"));
}

// A door that pays each report as level L's script would: through an L of its own, kept out of
// the scene so that nothing else of the level runs.
template <class L>
class LevelTable : public LevelDoor {
 public:
  L level;
  void enemyDied(const EnemyReport& r) override { level.enemyDied(r); }
  void enemyHit(const EnemyReport& r) override { level.enemyHit(r); }
  void enemyEscaped(const EnemyReport& r) override { level.enemyEscaped(r); }
  void shipLanded() override { level.shipLanded(); }
  void shipTookOff() override { level.shipTookOff(); }
};

// Adds level L's table on a new object "Scenario" of the game's scene; name registers it.
template <class L>
LevelTable<L>& addLevelTable(Game& game, const char* name) {
  game.registry().add<LevelTable<L>>(name);
  return *static_cast<LevelTable<L>*>(game.scene().createObject("Scenario").addComponent(name));
}

}  // namespace eg::test
