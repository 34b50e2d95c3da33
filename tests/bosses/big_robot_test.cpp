// Level 4: the arm swing, the robot's hits before and after it lands, the landing at ten
// seconds with its antennas and dark windows, the laser and its blasts, the broken head, the
// soldiers from both sides and the win with its saved progress.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "bosses/big_robot_controller.h"
#include "bosses/boss_fixture.h"
#include "bosses/scenario_4.h"
#include "bosses/state/scenario_4.h"
#include "core/character.h"
#include "menus/state/page_of_menu_selection.h"
#include "ground/enemy_ground.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg::test {
namespace {

// Plays Level 4 in a headless game and checks the robot, its laser, the soldiers and the win. Most
// tests call level() first, which loads the scene, runs one frame and keeps pointers to the script
// and the robot; land() and clearStreet() rely on those pointers. Bullets are handed straight to
// the robot's overlap handler, so hits need no flight and no frame. Results are read from the
// components, from the shared state and from the stored progress.
class BigRobotTest : public BossTest {
 protected:
  // Each call starts a new game, so references and pointers from an earlier call must not be used
  // after it.
  Scenario_4& level(int progress = 5, bool guide = false) {
    load("Level_4", progress);
    // load() resets the shared state, so the guide flag has to be set after it, and before the
    // first frame runs.
    state::PageOfMenuSelection::isNewSession_4 = guide;
    game().frame();
    script = &probe().component<Scenario_4>("Scenario");
    robot = &probe().component<BigRobotController>("Big Robot");
    return *script;
  }
  // The drop begins ten seconds in, so twelve are allowed. A failed ASSERT leaves only this
  // helper; the calling test goes on.
  void land() {
    ASSERT_TRUE(runUntil([&] { return robot->isOn; }, 60 * 12));
  }
  // The street without soldiers, and none to come for a while.
  void clearStreet() {
    for (GameObject* o : scene().findAllWithTag("Enemy")) scene().destroy(*o);
    script->alienTimer = -1000;
  }
  GameObject& hero() { return probe().object("Player"); }
  Scenario_4* script = nullptr;
  BigRobotController* robot = nullptr;
};

TEST_F(BigRobotTest, ArmsSwingInsideTheirWindowsAndHandTheFlagOn) {
  load("Level_4", 5);
  game().frame();
  GameObject& arm = scene().createObject("Arm");
  // result is the flag to pass as turnUp next time. At 12 degrees going up the left arm stands
  // still and returns false, and the next call with false turns it by -1. The right arm mirrors
  // this: 348 stands for -12 and 340 for -20.
  struct Case { float angle; bool isRight, turnUp; bool result; float turn; };
  // One frame of speed 60 turns by one degree.
  const Case cases[] = {
      {0, false, true, true, +1},     // left arm, inner window: up is counter-clockwise
      {12, false, true, false, 0},    // past the inner window: stop and turn back next time
      {12, false, false, false, -1},  // inside the outer window on the way down
      {20, false, true, false, 0},    // outside both windows: never turns, the flag flips
      {20, false, false, true, 0},
      {0, true, true, true, -1},      // right arm: up is clockwise
      {348, true, true, false, 0},
      {348, true, false, false, +1},
      {340, true, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << (c.isRight ? " right" : " left") << " turnUp " << c.turnUp);
    arm.setAngle(c.angle);
    bool r = BigRobotController::RotateArms(arm, c.isRight, c.turnUp, 60);
    EXPECT_EQ(r, c.result);
    // deltaAngle takes the short way round, so a right arm going from 0 to 359 counts as -1 and
    // not as 359.
    EXPECT_NEAR(deltaAngle(c.angle, arm.angle()), c.turn, 0.01f);
  }
}

TEST_F(BigRobotTest, FiftyHitsOrFiveRocketsBeatItEvenBeforeItLandsAndNoneCountAfter) {
  // The robot starts with 100 lives; a simple bullet takes 2, a round one 8 and a rocket 20.
  // Thirteen round ones take 104 and leave -4, as the count is not held at zero. used tells
  // whether the bullet is destroyed by the hit, which a rocket is not.
  struct Case { const char* bullet; int hits; int lives; bool used; };
  const Case cases[] = {
      {"bullet_simple", 49, 2, true}, {"bullet_simple", 50, 0, true},
      {"bullet_round", 13, -4, true}, {"bullet_rocket", 4, 20, false}, {"bullet_rocket", 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bullet) + " x" + std::to_string(c.hits));
    level();
    ASSERT_GT(robot->object().position().y, 5) << "still high above, before its drop";
    GameObject* last = nullptr;
    for (int i = 0; i < c.hits; ++i) last = &shoot(*robot, c.bullet);
    EXPECT_EQ(robot->lives, c.lives);
    // The shared count follows within the hit itself, with no frame run in between.
    EXPECT_EQ(state::Scenario_4::lives, c.lives);
    EXPECT_EQ(last->isDestroying(), c.used);
    // At zero or below, one more bullet must neither lower the count nor be used up.
    if (c.lives <= 0) {
      GameObject& late = shoot(*robot, "bullet_simple");
      EXPECT_EQ(robot->lives, c.lives) << "a broken robot is hit again";
      EXPECT_EQ(state::Scenario_4::lives, c.lives);
      EXPECT_FALSE(late.isDestroying());
    }
  }
}

TEST_F(BigRobotTest, TenSecondsInItDropsOntoTheShopDarkensItsWindowsAndKnocksTheAntennasDown) {
  level(5, true);
  Character::lives = 10000;   // the soldiers would wear him down before the guide, which waits for a live hero
  runFor(9.9);
  EXPECT_GT(robot->object().position().y, 5);
  EXPECT_FALSE(robot->isOn);
  EXPECT_EQ(state::Scenario_4::stage, 1);
  land();
  EXPECT_LE(robot->object().position().y, 0.38f);
  EXPECT_GT(robot->object().position().y, 0.38f - 0.3f);
  Color windows = probe().component<SpriteRenderer>("Shop/Windows").color;
  EXPECT_EQ(windows, (Color{0, 0, 0, 1}));
  // The guide comes half a second after the landing, once a run, and freezes the fall.
  ASSERT_TRUE(runUntil([&] { return probe().object("Guide 4").activeSelf(); }, 60));
  EXPECT_EQ(game().time().timeScale(), 0);
  EXPECT_FALSE(state::PageOfMenuSelection::isNewSession_4);
  EXPECT_EQ(state::Scenario_4::stage, 1);
  probe().object("Guide 4").setActive(false);
  game().time().setTimeScale(1);
  ASSERT_TRUE(runUntil([&] { return state::Scenario_4::stage == 2; }, 60 * 3));
  EXPECT_FALSE(probe().object("Antenna 1").activeSelf());
  EXPECT_FALSE(probe().object("Antenna 2").activeSelf());
}

// A hero who died as the robot landed gets no guide over his "GAME OVER!", and the guide is owed
// to the next visit.
TEST_F(BigRobotTest, TheGuideWaitsWhileTheHeroIsDeadAndIsNotUsedUp) {
  level(5, true);
  land();
  Character::lives = 0;
  runFor(0.8);   // past the guide's half second, before the level flow leaves for the menu
  EXPECT_FALSE(probe().object("Guide 4").activeSelf());
  EXPECT_NE(game().time().timeScale(), 0);
  EXPECT_TRUE(state::PageOfMenuSelection::isNewSession_4);
}

TEST_F(BigRobotTest, ItsEyeFollowsAStillHeroAndItsLaserSetsOffABlastAtHimEverySecond) {
  level();
  land();
  clearStreet();
  hero().setPosition(Vec3(-3, -2, 0));
  auto& laser = probe().component<LineRenderer>("Big Robot");
  int blasts = 0;
  bool laserSeen = false;
  for (int f = 0; f < 60 * 4; ++f) {
    game().frame();
    laserSeen = laserSeen || laser.visible;
    if (laser.visible) {
      EXPECT_NEAR(laser.end.x, hero().position().x, 0.01f);
    }
    for (GameObject* o : scene().findAllWithTag("Untagged")) {
      // Blasts carry no tag of their own and are told by name; one already being destroyed has
      // been counted before.
      if (o->name() != "Robot Blast" || o->isDestroying()) continue;
      EXPECT_NEAR(o->position().x, hero().position().x, 0.3f) << "cloned at the hero";
      ++blasts;
      // Removed as soon as it is counted, so that a blast lasting several frames counts once.
      scene().destroy(*o);
    }
  }
  // Without this the check on the laser's end could pass by never having run.
  EXPECT_TRUE(laserSeen);
  // One blast a second over four seconds gives three or four, depending on where in its second the
  // count begins.
  EXPECT_GE(blasts, 3);
  EXPECT_LE(blasts, 4);
  EXPECT_LT(state::Character::lives, 100) << "the blasts burn the hero";
}

TEST_F(BigRobotTest, SoldiersComeFromBothSidesAndPayIntoNoLevel) {
  level();
  robot->isOn = false;
  std::set<float> sides;
  for (int f = 0; f < 60 * 40 && sides.size() < 2; ++f) {
    state::Character::lives = 100;   // the hero outlasts them all
    game().frame();
    for (GameObject* o : scene().findAllWithTag("Enemy")) {
      auto* e = o->getComponent<EnemyGround>();
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->deathMode, 0);
      // Soldiers enter at x = 10.4 or -10.4. Only one within 0.3 of that is taken as just arrived,
      // so a soldier who has walked across is not credited to the wrong side.
      if (std::fabs(std::fabs(o->position().x) - 10.4f) < 0.3f) sides.insert(o->position().x > 0 ? 1.0f : -1.0f);
    }
  }
  EXPECT_EQ(sides.size(), 2u);
}

TEST_F(BigRobotTest, BeatenItLosesItsHeadAndTheWinWaitsForTheLastSoldier) {
  // A stored 5 is raised to 6, while a 7 is already higher and stays.
  for (auto [before, after] : {std::pair{5, 6}, {7, 7}}) {
    SCOPED_TRACE(before);
    level(before);
    land();
    clearStreet();
    // Made after the street was cleared, so it is the one enemy left to hold the win back.
    GameObject& soldier = scene().clone(probe().templ("enemy_soldier"), Vec3(8, -2, 0));
    soldier.getComponent<EnemyGround>()->isOn = false;
    // 5 x 20 takes all 100 lives.
    for (int i = 0; i < 5; ++i) shoot(*robot, "bullet_rocket");
    EXPECT_NE(robot->object().tag(), "Enemy") << "the win never waits for the robot";
    ASSERT_TRUE(runUntil([&] { return robot->isHeadDestroyed; }, 60 * 3));
    EXPECT_FALSE(probe().object("Big Robot/Head Parent").activeSelf());
    EXPECT_FALSE(probe().component<LineRenderer>("Big Robot").visible);
    EXPECT_FALSE(probe().object("Scenario Canvas/WinText").activeSelf());
    // Progress is written with the win, not when the robot breaks.
    EXPECT_EQ(game().prefs().getInt("Progress"), before);
    scene().destroy(soldier);
    game().frames(2);
    EXPECT_TRUE(probe().object("Scenario Canvas/WinText").activeSelf());
    EXPECT_TRUE(hero().getComponent<Character>()->isWin);
    EXPECT_EQ(game().prefs().getInt("Progress"), after);
    EXPECT_EQ(scene().countWithTag("Enemy"), 0) << "no soldier comes once the robot is beaten";
  }
}

}  // namespace
}  // namespace eg::test
