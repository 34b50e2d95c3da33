#include "space/scenario_7.h"

#include <iterator>

#include "core/names.h"
#include "space/state/space_ship_controller.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/base/random.h"
#include "platform/render/ui.h"
#include "space/flight_script.h"
#include "space/space_ship_controller.h"

namespace eg {

namespace {
constexpr int kProgressBefore = 8, kProgressAfter = 9;

// The formations a wave flies in (ShipsSpawn's pattern).
constexpr uint8_t kSingle = 1, kLine = 2, kWedge = 3, kTrio = 4;
constexpr float kFrontRank = 4;      // m left of the screen the first ships come in
constexpr float kMiddleRank = 6;     // m, the wedge's second rank
constexpr float kBackRank = 8;       // m, its third
constexpr float kLineSpacing = 4;    // m between the ships of a line
constexpr int kLineLongest = 6;      // ships a line may hold at most
// The wedge's rows: the top edge's height divided by these, above and below the middle.
constexpr float kInnerRowDivisor = 3, kOuterRowDivisor = 2;

// What each roll of the wave timer sends: a ship kind in a formation; a roll of 2 is quiet.
struct Wave {
  Template Scenario_7::*ship;
  uint8_t formation;
};
constexpr Wave kWaves[] = {
    {&Scenario_7::bikerPrefab, kSingle},   {&Scenario_7::bikerPrefab, kLine},     {nullptr, 0},
    {&Scenario_7::bikerPrefab, kWedge},    {&Scenario_7::bikerPrefab, kTrio},     {&Scenario_7::fighterPrefab, kSingle},
    {&Scenario_7::fighterPrefab, kLine},   {&Scenario_7::fighterPrefab, kWedge},  {&Scenario_7::fighterPrefab, kTrio},
    {&Scenario_7::bomberPrefab, kSingle},
};
constexpr int kLastRoll = int(std::size(kWaves)) - 1;
}  // namespace

void Scenario_7::enemyDied(const EnemyReport& r) {
  if (r.kind == Foe::StarShip) lives -= r.damage;
}

void Scenario_7::enemyEscaped(const EnemyReport& r) {
  if (r.kind == Foe::StarShip) lives -= r.damage;
}

// As at the start: a fresh force.
void Scenario_7::enter(Game& game) {
  spaceEntry(game);
  lives.reset();
}

void Scenario_7::describe(Fields& f) {
  describeFlight(f);
  f("throughTime", throughTime).required();
  f("bikerPrefab", bikerPrefab).required();
  f("fighterPrefab", fighterPrefab).required();
  f("bomberPrefab", bomberPrefab).required();
  f("delay", delay);
}

void Scenario_7::onCreate() {
  takeScreenAndShip("Scenario_7");
  right = screen.right;
}

void Scenario_7::onFirstFrame() {
  // The ship's controller neither moves nor fires until this flag is set.
  state::SpaceShipController::isGameStart = true;
  // The ship is in flight from the start: main flame on, lift flame off.
  if (spaceShip) {
    if (GameObject* e = spaceShip->child("BottomEngine")) e->setActive(false);
    if (GameObject* e = spaceShip->child("BackEngine")) e->setActive(true);
  }
  ApplySoundSwitch(game());
  Random& r = game().random();
  // One draw per statement: the order of a call's arguments differs between compilers.
  for (int i = 0; i < kStars; ++i) {
    const float y = r.range(screen.down, screen.up);
    const float x = r.range(screen.left, right.get());
    star = CloneStar(scene(), starPrefab, Vec2(x, y), screen);
  }
  start("KometsSpawn", KometsSpawn());
}

Routine Scenario_7::KometsSpawn() {
  for (;;) {
    co_await seconds(kCometEvery);
    GenerateKomets();
  }
}

void Scenario_7::GenerateKomets() {
  // If the ship is lost before the win, win returns without stopping the routine, so this test is
  // what keeps further comets away.
  if (lives <= 0) return;
  LaunchComet(scene(), kometa, screen, kometAngle);
}

void Scenario_7::everyFrame() {
  const float dt = game().time().frameTime();
  if (lives > 0) {
    if (healthBar) healthBar->value = float(lives.get());
    scenarioTimer += dt;
    if (scenarioTimer > delay) {
      rand = uint8_t(game().random().range(0, kLastRoll));
      if (const Wave& w = kWaves[rand]; w.ship) ShipsSpawn(this->*w.ship, w.formation);
      scenarioTimer = 0;
    }
    return;
  }
  win(dt);
}

void Scenario_7::ShipsSpawn(const Template& ship, uint8_t pattern) {
  Random& r = game().random();
  auto at = [&](float x, float y) { scene().clone(ship, Vec3(x, y, 0), 0); };
  const float left = screen.left, up = screen.up;
  switch (pattern) {
    case kSingle:
      at(left - kFrontRank, r.range(screen.down, up));
      break;
    case kLine:
      // Each ship of the line needs a fresh draw greater than the ships placed so far.
      for (int i = 0; i < r.range(1, kLineLongest); ++i) at(left - kLineSpacing * float(i), r.range(screen.down, up));
      break;
    case kWedge:
      at(left - kFrontRank, 0);
      at(left - kMiddleRank, up / kInnerRowDivisor);
      at(left - kMiddleRank, -up / kInnerRowDivisor);
      at(left - kBackRank, up / kOuterRowDivisor);
      at(left - kBackRank, -up / kOuterRowDivisor);
      at(left - kBackRank, 0);
      break;
    case kTrio:
      at(left - kFrontRank, up / kOuterRowDivisor);
      at(left - kFrontRank, -up / kOuterRowDivisor);
      at(left - kFrontRank, 0);
      break;
    default:
      break;
  }
}

// The ship's own loss, not the level flow's flag, which is cleared a frame after it is raised.
bool Scenario_7::shipLost() const {
  return state::SpaceShipController::lives <= 0 || (ship_ && ship_->isGameOver);
}

void Scenario_7::win(float dt) {
  if (!isGiantStart) {
    scene().clone(throughTime, Vec3(right + kGiantFrom, 0, 0), 0);
    isGiantStart = true;
  }
  winTimer += dt;
  // Ships still in flight go on subtracting after the target is met, so the count is put back to
  // zero each frame.
  lives = 0;
  if (healthBar) healthBar->value = 0;
  // A ship lost before the win is recorded gets no progress and no flight out; once isWin is set,
  // a later loss changes nothing here.
  if (!isWin && shipLost()) return;
  if (!isWin) {
    if (ship_) ship_->isWin = true;
    Prefs& prefs = game().prefs();
    // Progress only rises: a saved 5 becomes 9, a saved 12 stays.
    if (prefs.getInt(key::Progress) <= kProgressBefore) prefs.setInt(key::Progress, kProgressAfter);
    stop("KometsSpawn");
    isWin = true;
  }
  if (winTimer > kReleaseAfter && !isSet && !isConstraintsSet) {
    if (shipRB) shipRB->setConstraints(false, false, true);
    isConstraintsSet = true;
  }
  flyOut(winTimer, kEndAfter);
}

void Scenario_7::everyPhysicsStep() {
  pushOut(lives <= 0 && winTimer > kReleaseAfter);
}

}  // namespace eg
