#include "bosses/scenario_5.h"

#include "core/level_entry.h"
#include "bosses/space_ship_landing.h"
#include "core/character.h"
#include "core/level_win.h"
#include "core/names.h"
#include "core/robot_spawn.h"
#include "ground/enemy_ground.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/base/random.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
constexpr float kDoorX = -6;
constexpr float kRobotGround = -2.2f;
constexpr uint8_t kSceneNumber = 5;   // its robots pay into it
constexpr int kRobotPays = 34;        // lives of the force per robot, each one a stage
}  // namespace

void Scenario_5::enemyDied(const EnemyReport& r) {
  if (r.kind != Foe::FlyingRobot || r.mode != kSceneNumber) return;
  lives -= kRobotPays;
  ++stage;
}

// The ship's shooter is out: the soldiers start coming.
void Scenario_5::shipLanded() { stage = 1; }
void Scenario_5::shipTookOff() { isTakeOff = true; }

// As at the start: a fresh force.
void Scenario_5::enter(Game& game) {
  groundEntry(game);
  lives.reset();
  stage.reset();
  isTakeOff.reset();
}

void Scenario_5::describe(Fields& f) {
  f("alienGround", alienGround).required();
  f("alienBigGunGround", alienBigGunGround).required();
  f("flyingRobotPrefab", flyingRobotPrefab).required();
  f("spaceShip", spaceShip).required();
  f("healthBar", healthBar).required();
  f("winText", winText).required();
}

void Scenario_5::onFirstFrame() {
  character = scene().find(obj::Player);
  if (character) arrow = character->child(obj::Arrow);
  if (spaceShip) ship_ = spaceShip->getComponent<SpaceShipLanding>();
  start("Timer", Timer());
}

Routine Scenario_5::Timer() {
  for (;;) {
    co_await seconds(1);
    alienTimer += 1;
  }
}

void Scenario_5::everyFrame() {
  if (lives > 0) fight();
  else afterTheFight();
}

void Scenario_5::fight() {
  if (healthBar) healthBar->value = float(lives.get());
  if (stage != 0 && alienTimer > 6) {
    const Template& kind = game().random().value() < 0.7f ? alienGround : alienBigGunGround;
    GameObject& alien = scene().clone(kind, Vec3(kDoorX, -1.7f, 0));
    // These soldiers pay their death into no level's count.
    if (auto* e = alien.getComponent<EnemyGround>()) e->deathMode = 0;
    alienTimer = 0;
  }
  if (stage == 1) {
    flyingRobot = FlyingRobotSpawn(scene(), flyingRobotPrefab, 1, 0, kRobotGround, kSceneNumber, flyingRobot.get());
    stage = 2;
  } else if (stage == 3) {
    flyingRobot = FlyingRobotSpawn(scene(), flyingRobotPrefab, 2, 2, kRobotGround, kSceneNumber, flyingRobot.get());
    stage = 5;
  }
}

void Scenario_5::afterTheFight() {
  if (healthBar) healthBar->value = 0;
  isPermitted = Win(arrow, character, 1, winText, isPermitted);
  if (!isWin && isPermitted && isTakeOff) {
    if (character)
      if (auto* c = character->getComponent<Character>()) c->isWin = true;
    Prefs& p = game().prefs();
    if (p.getInt(key::Progress) < 7) p.setInt(key::Progress, 7);
    isWin = true;
  }
  board();
}

// Standing in the door once the win is announced, the hero goes aboard: he is put out of view
// beyond the exit line and held there, still, so that no drift of his can carry him back across
// it before the take-off raises his win flag.
void Scenario_5::board() {
  if (!character || isSet || !isPermitted || state::Character::lives <= 0) return;   // no dead man boards
  Vec3 h = character->position();
  if (!(h.x > kDoorX - 0.2f && h.x < kDoorX + 0.2f && h.y < -1.7f)) return;
  if (auto* rb = character->getComponent<Rigidbody>()) rb->setSimulated(false);
  character->setPosition(Vec3(-9, 10, 0));
  state::Character::isSleep = true;
  if (ship_) ship_->stage = 4;
  isSet = true;
}

}  // namespace eg
