// Level 5: the ship's landing and unloading, the door, the two robot waves and the soldiers at
// the door, the boarding once the win is announced, and the take-off that alone saves progress.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/boss_fixture.h"
#include "bosses/scenario_5.h"
#include "bosses/space_ship_landing.h"
#include "bosses/state/scenario_5.h"
#include "core/character.h"
#include "ground/enemy_ground.h"
#include "ground/flying_robot.h"
#include "platform/physics/physics.h"
#include "platform/render/ui.h"

namespace eg::test {
namespace {

// Loads the real level 5 and steers it through landing, fight, boarding and take-off by writing
// the shared state and the ship's fields directly, then reads what the scripts made of it. level()
// has to run first in a test, since it loads the scene, runs a frame and sets the script and ship
// pointers that the tests go on to use. The stage and the lives sit in static shared state, so a
// test can jump to a phase without playing up to it. A written value takes effect only when a
// frame runs, so writes are followed by frames before the checks.
class SpaceportTest : public BossTest {
 protected:
  // The default of 6 is the progress that a finished take-off raises to 7.
  Scenario_5& level(int progress = 6) {
    load("Level_5", progress);
    game().frame();
    script = &probe().component<Scenario_5>("Scenario");
    ship = &probe().component<SpaceShipLanding>("Space Ship");
    return *script;
  }
  int robots() {
    int n = 0;
    // Soldiers carry the same tag but no FlyingRobot, so they add 0 and the result counts robots
    // alone.
    for (GameObject* o : scene().findAllWithTag("Enemy")) n += o->getComponent<FlyingRobot>() != nullptr;
    return n;
  }
  // The robots down and the street empty: the state the third robot's fall leaves.
  void winTheFight() {
    // The script has to see both the spent lives and the empty street, so two frames run before a
    // test looks at the permission to board.
    state::Scenario_5::lives = -2;
    for (GameObject* o : scene().findAllWithTag("Enemy")) scene().destroy(*o);
    game().frames(2);
  }
  GameObject& hero() { return probe().object("Player"); }
  float doorAngle() {
    // fmod keeps the sign of its input, so a turn of -118 degrees stays -118 here and becomes 242
    // on the next line, while 602 becomes 242 directly.
    float a = std::fmod(probe().object("Space Ship/Door").localAngle(), 360.0f);
    return a < 0 ? a + 360 : a;
  }
  Scenario_5* script = nullptr;
  SpaceShipLanding* ship = nullptr;
};

TEST_F(SpaceportTest, TheShipLandsUnloadsAndOpensItsDoorBeforeAnyEnemyComes) {
  level();
  // Kept across both waits and set at any poll, because an enemy seen early might be gone again by
  // the time a wait ends.
  bool enemyTooEarly = false;
  ASSERT_TRUE(runUntil([&] {
    state::Character::lives = 100;
    if (state::Scenario_5::stage == 0 && scene().countWithTag("Enemy") > 0) enemyTooEarly = true;
    return ship->stage >= 2;
  }, 60 * 12));
  EXPECT_FALSE(enemyTooEarly);
  Vec3 landed = ship->object().position();
  EXPECT_LE(landed.y, 2.5f);
  EXPECT_GT(landed.y, 2.4f);
  EXPECT_LT(probe().object("Space Ship/Gondola").localPosition().y, -2.5f) << "the gear is out";
  EXPECT_FALSE(probe().object("Space Ship/Bottom Engine").activeSelf());
  ASSERT_TRUE(runUntil([&] {
    state::Character::lives = 100;
    if (state::Scenario_5::stage == 0 && scene().countWithTag("Enemy") > 0) enemyTooEarly = true;
    return ship->stage == 3;
  }, 60 * 5));
  EXPECT_FALSE(enemyTooEarly) << "nothing comes before the shooter has walked out";
  EXPECT_GE(probe().object("Space Ship/Shooter").localPosition().x, 0);
  EXPECT_LE(probe().object("Space Ship/Alien Crowd").localPosition().y, 1);
  runFor(3);
  EXPECT_LT(doorAngle(), 243);
  EXPECT_GT(doorAngle(), 240) << "the door rests just below 243 degrees";
}

TEST_F(SpaceportTest, OneRobotThenTwoAndASoldierAtTheDoorEverySevenSeconds) {
  level();
  // Skips the landing: from stage 1 a single frame must bring the first robot and move on to stage
  // 2.
  state::Scenario_5::stage = 1;
  game().frame();
  EXPECT_EQ(state::Scenario_5::stage, 2);
  EXPECT_EQ(robots(), 1);
  auto* first = script->flyingRobot.get()->getComponent<FlyingRobot>();
  EXPECT_EQ(first->sceneNumber, 5);
  EXPECT_FLOAT_EQ(first->ground, -2.2f);
  // The first robot is still alive, so the 3 counted below are that one and the two of the second
  // wave.
  state::Scenario_5::stage = 3;
  game().frame();
  EXPECT_EQ(state::Scenario_5::stage, 5);
  EXPECT_EQ(robots(), 3);
  // Soldiers step out of the door once seven whole seconds have passed.
  for (GameObject* o : scene().findAllWithTag("Enemy")) if (o->getComponent<FlyingRobot>()) o->setActive(false);
  // The robots just switched off drop out of the tag lookup, so the tag now counts soldiers alone.
  // With the timer at 0, the check at 6.9 s falls before the seventh second and the one at 7.1 s
  // just after it, which leaves room for one soldier.
  script->alienTimer = 0;
  runFor(6.9);
  state::Character::lives = 100;
  EXPECT_EQ(scene().countWithTag("Enemy"), 0);
  runFor(0.2);
  auto aliens = scene().findAllWithTag("Enemy");
  ASSERT_EQ(aliens.size(), 1u);
  EXPECT_NEAR(aliens[0]->position().x, -6, 0.1f);
  EXPECT_EQ(aliens[0]->getComponent<EnemyGround>()->deathMode, 0) << "they pay into no level";
}

TEST_F(SpaceportTest, BoardingWorksOnlyOnceTheWinIsAnnouncedAndTheBarShowsZero) {
  level();
  ship->stage = 3;
  hero().setPosition(Vec3(-6, -2, 0));
  game().frames(10);
  EXPECT_FALSE(script->isSet) << "standing in the door before the win does nothing";
  EXPECT_FALSE(state::Character::isSleep);
  // He has to leave the door before the win, or the permission given during winTheFight's frames
  // would board him at once.
  hero().setPosition(Vec3(0, -2, 0));
  winTheFight();
  EXPECT_FALSE(script->isSet);
  // The lives stand at -2, so a bar of 0 shows that it does not follow them below zero.
  EXPECT_FLOAT_EQ(probe().component<Slider>("Scenario Canvas/Health Bar").value, 0);
  EXPECT_TRUE(script->isPermitted);
  hero().setPosition(Vec3(-6.1f, -2, 0));
  game().frames(2);
  EXPECT_TRUE(script->isSet);
  EXPECT_TRUE(state::Character::isSleep);
  EXPECT_EQ(ship->stage, 4);
  EXPECT_NEAR(hero().position().x, -9, 0.01f);
  EXPECT_FALSE(hero().getComponent<Character>()->isWin) << "not before the take-off";
}

TEST_F(SpaceportTest, OnlyTheFinishedTakeOffSavesProgressAndTheBoardedHeroStaysPastTheExit) {
  // Progress is only raised: 6 becomes 7, but a store already at 9 keeps its 9.
  for (auto [before, after] : {std::pair{6, 7}, {9, 9}}) {
    SCOPED_TRACE(before);
    level(before);
    hero().getComponent<Character>()->velocityShift = 3;   // a drift that would carry him back in
    ship->stage = 3;
    winTheFight();
    hero().setPosition(Vec3(-6, -2, 0));
    game().frames(2);
    ASSERT_TRUE(script->isSet);
    // The flight has just begun, so this stops about half a second short of its 14 s with the old
    // progress still stored. The wait for isWin then crosses that point.
    runFor(13.5);
    EXPECT_FALSE(state::Scenario_5::isTakeOff);
    EXPECT_EQ(game().prefs().getInt("Progress"), before) << "nothing before 14 s of flight";
    // Boarding put him at x -9, so a position still under -8.5 shows that the drift did not bring
    // him back.
    EXPECT_LT(hero().position().x, -8.5f);
    EXPECT_TRUE(probe().object("Space Ship/Character Driver").activeSelf());
    EXPECT_GT(doorAngle(), 1);
    EXPECT_LT(doorAngle(), 5) << "the door has closed";
    ASSERT_TRUE(runUntil([&] { return script->isWin; }, 60 * 2));
    EXPECT_EQ(game().prefs().getInt("Progress"), after);
    EXPECT_TRUE(runUntil([&] { return scene().find("Ad Window") || scene().name() == "Menu"; }, 120))
        << "the hero, past the exit, ends the level";
  }
}

TEST_F(SpaceportTest, AHeroWhoDiesOnHisWayToTheDoorSavesNothing) {
  level();
  ship->stage = 3;
  winTheFight();
  ASSERT_TRUE(script->isPermitted);
  // The permission is already given, so the lives of 0 are what keeps him out. They are set before
  // he is moved into the door, so no frame sees him there alive.
  state::Character::lives = 0;
  hero().setPosition(Vec3(-6, -2, 0));
  game().frames(2);
  EXPECT_FALSE(script->isSet) << "a dead hero does not board";
  EXPECT_FALSE(state::Character::isSleep);
  ASSERT_TRUE(runUntil([&] { return scene().name() == "Menu"; }, 60 * 5)) << "the game over ends the level";
  EXPECT_FALSE(state::Scenario_5::isTakeOff);
  EXPECT_EQ(game().prefs().getInt("Progress"), 6);
}

}  // namespace
}  // namespace eg::test
