#include "bosses/scenario_4.h"

#include "core/level_entry.h"
#include "bosses/big_robot_controller.h"
#include "core/character.h"
#include "core/names.h"
#include "ground/enemy_ground.h"
#include "core/level_win.h"
#include "menus/page_of_menu_selection.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/base/random.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
constexpr float kLandingHeight = 0.38f;
constexpr float kAlienSide = 10.4f;
}  // namespace

// Every hit on the robot comes off the force.
void Scenario_4::enemyHit(const EnemyReport& r) {
  if (r.kind == Foe::BigRobot) lives -= r.damage;
}

bool Scenario_4::AntennaFly(GameObject& antenna, bool antennaFall) {
  // A landed antenna stays at or below 0, so calls made while the other one still falls return
  // true again; until then the caller's own flag comes back unchanged.
  if (antenna.position().y <= 0) {
    antenna.setActive(false);
    return true;
  }
  float dt = antenna.game().time().frameTime();
  antenna.translate(Vec3(0, -dt, 0), Space::World);
  antenna.rotate(100 * dt);
  return antennaFall;
}

void Scenario_4::UFOFly(GameObject& ufo) {
  if (ufo.position().x > -13) ufo.translate(Vec3(-5 * ufo.game().time().frameTime(), 0, 0), Space::World);
}

// As at the start: a fresh force.
void Scenario_4::enter(Game& game) {
  groundEntry(game);
  lives.reset();
  stage.reset();
}

void Scenario_4::describe(Fields& f) {
  f("explosion", explosion)("bigRobot", bigRobot).required();
  f("alienGround", alienGround).required();
  f("healthBar", healthBar).required();
  f("winText", winText).required();
  f("antenna_1", antenna_1).required();
  f("antenna_2", antenna_2).required();
  f("windows", windows)("UFO_1", UFO_1)("UFO_2", UFO_2)("guide", guide);
}

void Scenario_4::onFirstFrame() {
  character = scene().find(obj::Player);
  if (character) arrow = character->child(obj::Arrow);
  if (bigRobot) robot_ = bigRobot->getComponent<BigRobotController>();
}

void Scenario_4::everyFrame() {
  if (UFO_1) UFOFly(*UFO_1);
  if (UFO_2) UFOFly(*UFO_2);
  if (lives <= 0) {
    isPermitted = Win(arrow, character, 1, winText, isPermitted);
    // isWin lets the save happen once although this branch runs on every later frame. Progress is
    // only raised, so replaying the level keeps a higher value such as 8.
    if (!isWin && isPermitted) {
      if (character)
        if (auto* c = character->getComponent<Character>()) c->isWin = true;
      Prefs& p = game().prefs();
      if (p.getInt(key::Progress) < 6) p.setInt(key::Progress, 6);
      isWin = true;
    }
    return;
  }
  float dt = game().time().frameTime();
  timer += dt;
  alienTimer += dt;
  if (healthBar) healthBar->value = float(lives.get());
  if (stage == 1 && timer > 10) {
    BigRobotSpawn();
    if (antennaFall_1 && antennaFall_2) stage = uint8_t(stage + 1);
  }
  // The first soldier comes just after 0.5 s, as delay starts at 0; a drawn delay of 3 makes the
  // next wait 3.5 s.
  if (delay + 0.5f < alienTimer) {
    Random& rnd = game().random();
    delay = float(rnd.range(0, 4));
    alienSide = rnd.range(0, 1) == 1 ? kAlienSide : -kAlienSide;
    GameObject& alien = scene().clone(alienGround, Vec3(alienSide, -2, 0));
    // These soldiers pay their death into no level's count.
    if (auto* e = alien.getComponent<EnemyGround>()) e->deathMode = 0;
    alienTimer = 0;
  }
}

void Scenario_4::BigRobotSpawn() {
  if (!bigRobot) return;
  if (bigRobot->position().y > kLandingHeight) {
    bigRobot->translate(Vec3(0, -15 * game().time().frameTime(), 0), Space::World);
    return;
  }
  if (!isSet) {
    if (robot_) robot_->isOn = true;
    if (explosion) explosion->play();
    if (windows) windows->color = Color{0, 0, 0, 1};
    isSet = true;
  }
  if (antenna_1) antennaFall_1 = AntennaFly(*antenna_1, antennaFall_1);
  if (antenna_2) antennaFall_2 = AntennaFly(*antenna_2, antennaFall_2);
  // The guide is used up only once it has been shown (see GuideTimer).
  if (PageOfMenuSelection::firstVisit(PageOfMenuSelection::Guide::Level4) && !isRunning("GuideTimer"))
    start("GuideTimer", GuideTimer());
}

Routine Scenario_4::GuideTimer() {
  co_await seconds(0.5);
  // A dead hero's level is on its way out: the guide would freeze time over "GAME OVER!" and
  // be spent on a run that never saw it. It waits (for a revival that only tests stage) and
  // stays owed to the next visit.
  while (Character::lives < 1) co_await nextFrame();
  PageOfMenuSelection::guideShown(PageOfMenuSelection::Guide::Level4);
  if (guide) guide->setActive(true);
  game().time().setTimeScale(0);
}

}  // namespace eg
