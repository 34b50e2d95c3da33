#include "challenges/scenario_11.h"

#include "city/vehicle_spawner.h"
#include <algorithm>
#include <string>

#include "bosses/robot_bomber_controller.h"
#include "core/character.h"
#include "core/class_wide.h"
#include "core/names.h"
#include "core/robot_spawn.h"
#include "core/screen_bounds.h"
#include "ground/enemy_ground.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/base/random.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
constexpr float kAlienX = 10.4f, kAlienY = -2;
constexpr float kFromAbove = 8;           // height at which raiders and bombers come in
constexpr float kBomberHeight = kFromAbove;
constexpr float kRobotGround = -2.2f;
constexpr float kBomberRoom = 1.2f;       // half a robot bomber and a little room
constexpr float kRaiderRoom = 1.4f;       // half a UFO raider and a little room
constexpr uint8_t kThisMode = 11;         // what its enemies pay their deaths into
constexpr uint8_t kAlienPaysPoints = 5;   // the soldier's death mode that awards points
// The points each death awards; a raider pays whatever it carries.
struct Award { Foe kind; bool anyMode; uint8_t mode; int points; };
constexpr Award kAwards[] = {
    {Foe::FootSoldier, false, kAlienPaysPoints, 10},
    {Foe::FlyingRobot, false, kThisMode, 25},
    {Foe::RobotBomber, false, kThisMode, 30},
    {Foe::AngryUfo, true, 0, 25},
};
}  // namespace

void Scenario_11::describe(Fields& f) {
  f("flyingRobotPrefab", flyingRobotPrefab).required();
  f("bomberRobotPrefab", bomberRobotPrefab).required();
  f("alienPrefab", alienPrefab).required();
  f("alienWithBigGunPrefab", alienWithBigGunPrefab).required();
  f("thiefUFOPrefab", thiefUFOPrefab).required();
  f("flyingScoresPrefab", flyingScoresPrefab).required();
  f("startWindow", startWindow);
  f("scores", scores);
}

void Scenario_11::onFirstFrame() {
  VehicleSpawner::stopScrolling();
  currentScores = 0;
  hero_ = scene().find(obj::Player);
  Prefs& prefs = game().prefs();
  if (prefs.getInt(key::NewChallenge) == 1) {
    if (startWindow) startWindow->setActive(true);
    prefs.setInt(key::NewChallenge, 0);
  } else {
    go = true;
  }
}

void Scenario_11::everyFrame() {
  // The timers stand still while go is false. They begin partly filled, so the first soldier comes
  // about 2 seconds after the start, the first flying robot after 13 and the first raider after
  // 40.
  if (!go) return;
  const float dt = game().time().frameTime();
  flyingRobotTimer += dt;
  alienTimer += dt;
  thiefUFOTimer += dt;
  // The intervals follow the points at the moment of each spawn.
  if (alienTimer > alienTimerRate) {
    // Sets the wait after this spawn: 5 seconds at 0 points, 3 at 5000, and the floor of 1 second
    // from 10000 on.
    alienTimerRate = std::max(5 - 0.0004f * float(currentScores.get()), 1.0f);
    spawnAlien();
    alienTimer = 0;
  }
  if (flyingRobotTimer > flyingRobotTimerRate) {
    // The same scheme with a steeper slope: 10 seconds at 1000 points, and the floor of 2 from
    // 1800 on.
    flyingRobotTimerRate = std::max(20 - 0.01f * float(currentScores.get()), 2.0f);
    spawnFlying();
    flyingRobotTimer = 0;
  }
  if (thiefUFOTimer > thiefUFOTimerRate) {
    thiefUFOTimerRate = game().random().range(30.0f, 80.0f);
    spawnRaider();
    thiefUFOTimer = 0;
  }
}

void Scenario_11::spawnAlien() {
  Random& rnd = game().random();
  alienSide = rnd.range(0, 1) == 0 ? -kAlienX : kAlienX;
  const Template& t = rnd.range(0, 3) == 0 ? alienWithBigGunPrefab : alienPrefab;   // one big gun in four
  if (!t) return;
  GameObject& alien = scene().clone(t, Vec3(alienSide, kAlienY, 0));
  if (auto* e = alien.getComponent<EnemyGround>()) e->deathMode = kAlienPaysPoints;
}

void Scenario_11::spawnFlying() {
  Random& rnd = game().random();
  chance = rnd.range(0, 5);
  if (chance == 1) {
    if (!bomberRobotPrefab) return;
    GameObject& bomber = scene().clone(bomberRobotPrefab, Vec3(inPicture(float(rnd.range(-10, 9)), kBomberRoom), kBomberHeight, 0));
    if (auto* b = bomber.getComponent<RobotBomberController>()) b->level = kThisMode;
    return;
  }
  if (!flyingRobotPrefab) return;
  if (chance == 0) {
    // A pair, twice the offset apart.
    FlyingRobotSpawn(scene(), flyingRobotPrefab, 2, int8_t(rnd.range(1, 4)), kRobotGround, kThisMode, nullptr);
  } else {
    FlyingRobotSpawn(scene(), flyingRobotPrefab, 1, 0, kRobotGround, kThisMode, nullptr);
  }
}

void Scenario_11::spawnRaider() {
  int x = game().random().range(-10, 9);
  if (thiefUFOPrefab) scene().clone(thiefUFOPrefab, Vec3(inPicture(float(x), kRaiderRoom), kFromAbove, 0));
}

// Above the picture, never beside it, with room for the whole machine.
float Scenario_11::inPicture(float x, float room) const {
  const ScreenBounds b = ScreenBounds::of(scene().mainCamera());
  return b.halfWidth() > room ? std::clamp(x, b.left + room, b.right - room) : x;
}

bool Scenario_11::runOver() const {
  const GameObject* hero = hero_.get();
  // A hero that is gone or has no Character counts as a run still going, so points are still
  // added.
  const Character* c = hero ? hero->getComponent<Character>() : nullptr;
  return c && c->isGameOver;
}

void Scenario_11::enemyDied(const EnemyReport& r) {
  for (const Award& a : kAwards)
    if (a.kind == r.kind && (a.anyMode || a.mode == r.mode)) SpawnScores(r.at, a.points);
}

void Scenario_11::SpawnScores(Vec3 position, int number) {
  // The game over has shown the points and stored the highscore; a robot still falling then
  // must not make the run's total disagree with both.
  if (runOver()) return;
  GameObject& popup = scene().clone(flyingScoresPrefab, position);
  if (auto* t = popup.getComponentInChildren<Text>()) t->setText("+" + std::to_string(number));
  // Added before the counter is written, so with 120 points an award of 30 shows "+30" on the
  // popup and 150 on the counter.
  currentScores += number;
  if (scores) scores->setText(std::to_string(currentScores.get()));
}

}  // namespace eg
