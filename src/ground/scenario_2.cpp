/*
 * Paces level 2 by the shared stage counter, which both spawning and robot deaths advance:
 * everyFrame spawns at stages 1 and 3, and enemyDied moves the count on from there. The Timer
 * routine supplies the seconds for the first robot and for the stream of foot soldiers. Once lives
 * are spent, everyFrame stops spawning and only asks for the win.
 */
#include "ground/scenario_2.h"

#include "core/level_entry.h"
#include "core/character.h"
#include "core/class_wide.h"
#include "core/names.h"
#include "core/robot_spawn.h"
#include "core/level_win.h"
#include "menus/page_of_menu_selection.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/base/random.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
constexpr float kRobotGround = -2.2f;
constexpr uint8_t kThisLevel = 2;   // the sceneNumber its robots pay into
// Three robots at 34 take the force from 100 to 66, 32 and -2; at 33 each, 1 would be left and the
// level could not be won.
constexpr int kRobotPays = 34;      // lives of the force per robot, each one a stage
constexpr float kSoldierY = -2;
}  // namespace

// As at the start: a fresh force.
void Scenario_2::enter(Game& game) {
  groundEntry(game);
  // Both counters are static and outlast the scene, so a replay would otherwise go on from the
  // last game's values.
  lives.reset();
  stage.reset();
}

void Scenario_2::describe(Fields& f) {
  f("guide", guide).required();
  f("flyingRobot", flyingRobot).required();
  f("alienGround", alienGround).required();
  f("healthBar", healthBar).required();
  f("winText", winText).required();
}

void Scenario_2::enemyDied(const EnemyReport& r) {
  if (r.kind != Foe::FlyingRobot || r.mode != kThisLevel) return;
  lives -= kRobotPays;
  ++stage;
}

void Scenario_2::onFirstFrame() {
  character = scene().find(obj::Player);
  if (character) arrow = character->child(obj::Arrow);
  start("Timer", Timer());
  if (PageOfMenuSelection::firstVisit(PageOfMenuSelection::Guide::Level2)) {
    if (guide) guide->setActive(true);
    game().time().setTimeScale(0);
    PageOfMenuSelection::guideShown(PageOfMenuSelection::Guide::Level2);
  }
}

Routine Scenario_2::Timer() {
  for (;;) {
    co_await seconds(1);
    timer += 1;
    alienTimer += 1;
  }
}

void Scenario_2::everyFrame() {
  if (lives <= 0) {
    if (healthBar) healthBar->value = 0;
    isPermitted = Win(arrow, character, 1, winText, isPermitted);
    if (isPermitted && !isWin) winWork();
    return;
  }
  if (healthBar) healthBar->value = float(lives.get());
  // timer holds whole seconds, so this first holds at 3. The step to stage 2 stops a second spawn;
  // the robot's death then makes it 3.
  if (stage == 1 && timer > 2) {
    spawned_1 = FlyingRobotSpawn(scene(), flyingRobot, 1, 0, kRobotGround, kThisLevel, spawned_1.get());
    ++stage;
  } else if (stage == 3) {
    spawned_1 = FlyingRobotSpawn(scene(), flyingRobot, 2, 3, kRobotGround, kThisLevel, spawned_1.get());
    ++stage;
  }
  // alienTimer also counts whole seconds, so a delay of 0 sends a soldier at 4 s and a delay of 3
  // at 7 s.
  if (delay + 3 < alienTimer) {
    Random& rnd = game().random();
    delay = float(rnd.range(0, 3));
    alienSide = rnd.range(0, 1) == 1 ? 10.4f : -10.4f;
    scene().clone(alienGround, Vec3(alienSide, kSoldierY, 0));
    alienTimer = 0;
  }
}

void Scenario_2::winWork() {
  if (character)
    if (auto* c = character->getComponent<Character>()) c->isWin = true;
  Prefs& prefs = game().prefs();
  if (prefs.getInt(key::Progress) <= 3) prefs.setInt(key::Progress, 4);
  isWin = true;
}

}  // namespace eg
