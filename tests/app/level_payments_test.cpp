// Each level's own table of what an enemy's report pays: every report goes to every level that
// keeps a force, and only the level the report names pays, once, into its own counters.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "bosses/scenario_10.h"
#include "bosses/scenario_4.h"
#include "bosses/scenario_5.h"
#include "bosses/scenario_9.h"
#include "bosses/ufo_alien_controller.h"
#include "city/scenario_8.h"
#include "core/level_door.h"
#include "ground/scenario_1.h"
#include "ground/scenario_2.h"
#include "platform/scene/shared_state.h"
#include "space/scenario_6.h"
#include "space/scenario_7.h"

namespace eg::test {
namespace {

// The counters the reports pay into, as one row.
struct Forces {
  // The order is that of the braces in forces() and kCases. All entries are int, so two swapped
  // ones would still compile and compare the wrong counters.
  int ufo, level1, level2, stage2, level5, stage5, city, final_;
  bool operator==(const Forces&) const = default;
};

// Reads static members of the level classes, not the objects in levels_, so payments outlive the
// level that took them until resetSharedState() puts the counters back.
Forces forces() {
  return {UFOAlienController::livesUFO, Scenario_1::lives, Scenario_2::lives, Scenario_2::stage,
          Scenario_5::lives,            Scenario_5::stage, Scenario_8::lives, Scenario_10::lives};
}

std::ostream& operator<<(std::ostream& os, const Forces& f) {
  return os << "ufo " << f.ufo << ", level 1 " << f.level1 << ", level 2 " << f.level2 << "/" << f.stage2
            << ", level 5 " << f.level5 << "/" << f.stage5 << ", city " << f.city << ", final " << f.final_;
}

struct PaymentCase {
  const char* what;
  bool hit;   // a hit, else a death
  // The number after the empty braces counts only together with the kind of foe: 2 on a soldier
  // takes 5 from level 1 (100 to 95), while 2 on a flying robot takes 34 from level 2 (100 to 66)
  // and moves its stage from 1 to 2. A fourth number is the damage of a hit: 50 on the hunting UFO
  // leaves level 1 at 50.
  EnemyReport report;
  Forces after;
};

std::ostream& operator<<(std::ostream& os, const PaymentCase& c) { return os << c.what; }

// From the start: ufo 100, level 1 100, level 2 100 at stage 1, level 5 100 at stage 0, city 300,
// final 100.
const PaymentCase kCases[] = {
    {"soldier of the mothership", false, {Foe::FootSoldier, {}, 1}, {98, 100, 100, 1, 100, 0, 300, 100}},
    {"soldier of level 1", false, {Foe::FootSoldier, {}, 2}, {100, 95, 100, 1, 100, 0, 300, 100}},
    {"soldier of the city", false, {Foe::FootSoldier, {}, 3}, {100, 100, 100, 1, 100, 0, 295, 100}},
    {"printed soldier", false, {Foe::FootSoldier, {}, 4}, {100, 100, 100, 1, 100, 0, 300, 96}},
    {"soldier of no level", false, {Foe::FootSoldier, {}, 0}, {100, 100, 100, 1, 100, 0, 300, 100}},
    {"robot of level 2", false, {Foe::FlyingRobot, {}, 2}, {100, 100, 66, 2, 100, 0, 300, 100}},
    {"robot of the spaceport", false, {Foe::FlyingRobot, {}, 5}, {100, 100, 100, 1, 66, 1, 300, 100}},
    {"robot of the final level", false, {Foe::FlyingRobot, {}, 10}, {100, 100, 100, 1, 100, 0, 300, 90}},
    {"bomber of the final level", false, {Foe::RobotBomber, {}, 10}, {100, 100, 100, 1, 100, 0, 300, 90}},
    {"bomber of level 9", false, {Foe::RobotBomber, {}, 9}, {100, 100, 100, 1, 100, 0, 300, 100}},
    {"rocket on the hunting UFO", true, {Foe::HuntingUfo, {}, 1, 50}, {100, 50, 100, 1, 100, 0, 300, 100}},
    {"bullet on a UFO of no level", true, {Foe::HuntingUfo, {}, 0, 5}, {100, 100, 100, 1, 100, 0, 300, 100}},
};

class LevelPayments : public ::testing::TestWithParam<PaymentCase> {
 protected:
  void SetUp() override {
    resetSharedState();
    levels_.push_back(std::make_unique<Scenario_1>());
    levels_.push_back(std::make_unique<Scenario_2>());
    levels_.push_back(std::make_unique<UFOAlienController>());
    levels_.push_back(std::make_unique<Scenario_5>());
    levels_.push_back(std::make_unique<Scenario_8>());
    levels_.push_back(std::make_unique<Scenario_10>());
  }
  // The levels are still alive here, since levels_ is destroyed with the fixture after TearDown;
  // the reset keeps this row's payment from the next test.
  void TearDown() override { resetSharedState(); }
  std::vector<std::unique_ptr<LevelDoor>> levels_;
};

TEST_P(LevelPayments, OnlyTheNamedLevelPays) {
  const PaymentCase& c = GetParam();
  // Each level gets the report and must decide for itself whether to pay. A robot with number 5
  // must take level 5 from 100 to 66 and leave the other counters alone; a second payer would show
  // in the compared row.
  for (auto& level : levels_) c.hit ? level->enemyHit(c.report) : level->enemyDied(c.report);
  EXPECT_EQ(forces(), c.after);
}

// The tests are numbered 0 to 11 by position in kCases, so a row put in the middle shifts the
// numbers after it.
INSTANTIATE_TEST_SUITE_P(Reports, LevelPayments, ::testing::ValuesIn(kCases));

// The enemies found in one level each, and its ship: every report goes to every level, and only
// the enemy's own level pays, by the hit's damage, by what the report says the enemy costs, or by
// its own price (an asteroid costs level 6 two lives, shot or gone past).
struct OneLevelCase {
  const char* what;
  // Picks the LevelDoor method to call. shipLanded() and shipTookOff() take no arguments, so the
  // report in the Landed and TookOff rows just fills the braces.
  enum { Hit, Death, Escape, Landed, TookOff } call;
  EnemyReport report;
  // level 4, 6, 7, stage 9, city, final, stage 5, landed in the city, level 5 took off
  std::vector<int> after;
};

// Same order as the comment on after. The two flags become 0 or 1 here, and gtest compares and
// prints a vector without help.
std::vector<int> oneLevelForces() {
  return {Scenario_4::lives, Scenario_6::lives, Scenario_7::lives,  Scenario_9::stage,  Scenario_8::lives,
          Scenario_10::lives, Scenario_5::stage, Scenario_8::isLanded, Scenario_5::isTakeOff};
}

TEST(LevelDoor, EnemiesOfOneLevelPayOnlyIntoIt) {
  // An untouched row reads 100, 120, 100, 0, 300, 100, 0, 0, 0. A fourth number in the report is
  // what is taken: 8 on the big robot leaves level 4 at 92. The asteroid rows carry none, and
  // level 6 still goes from 120 to 118. A ship down moves two entries, stage 5 and the landed
  // flag, since the call reaches both level 5 and level 8.
  const OneLevelCase cases[] = {
      {"hit on the big robot", OneLevelCase::Hit, {Foe::BigRobot, {}, 0, 8}, {92, 120, 100, 0, 300, 100, 0, 0, 0}},
      {"security gun down", OneLevelCase::Death, {Foe::SecurityGun, {}, 0}, {100, 120, 100, 1, 300, 100, 0, 0, 0}},
      {"hit on the king", OneLevelCase::Hit, {Foe::King, {}, 0, 3}, {100, 120, 100, 0, 300, 97, 0, 0, 0}},
      {"hit on a patrol gun", OneLevelCase::Hit, {Foe::PatrolGun, {}, 0, 4}, {100, 120, 100, 0, 300, 96, 0, 0, 0}},
      {"asteroid shot", OneLevelCase::Death, {Foe::Asteroid, {}, 0}, {100, 118, 100, 0, 300, 100, 0, 0, 0}},
      {"asteroid gone past", OneLevelCase::Escape, {Foe::Asteroid, {}, 0}, {100, 118, 100, 0, 300, 100, 0, 0, 0}},
      {"star ship shot", OneLevelCase::Death, {Foe::StarShip, {}, 0, 3}, {100, 120, 97, 0, 300, 100, 0, 0, 0}},
      {"star ship gone past", OneLevelCase::Escape, {Foe::StarShip, {}, 0, 5}, {100, 120, 95, 0, 300, 100, 0, 0, 0}},
      {"hit on the platform", OneLevelCase::Hit, {Foe::FightingPlatform, {}, 0, 6}, {100, 120, 100, 0, 294, 100, 0, 0, 0}},
      {"a soldier's death", OneLevelCase::Death, {Foe::FootSoldier, {}, 0}, {100, 120, 100, 0, 300, 100, 0, 0, 0}},
      {"a ship down", OneLevelCase::Landed, {Foe::FootSoldier, {}, 0}, {100, 120, 100, 0, 300, 100, 1, 1, 0}},
      {"a ship up", OneLevelCase::TookOff, {Foe::FootSoldier, {}, 0}, {100, 120, 100, 0, 300, 100, 0, 0, 1}},
  };
  for (const OneLevelCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Needed for each row: without it the 8 lives lost in the first row would still be missing in
    // the second.
    resetSharedState();
    std::vector<std::unique_ptr<LevelDoor>> levels;
    levels.push_back(std::make_unique<Scenario_4>());
    levels.push_back(std::make_unique<Scenario_5>());
    levels.push_back(std::make_unique<Scenario_6>());
    levels.push_back(std::make_unique<Scenario_7>());
    levels.push_back(std::make_unique<Scenario_8>());
    levels.push_back(std::make_unique<Scenario_9>());
    levels.push_back(std::make_unique<Scenario_10>());
    for (auto& level : levels) {
      switch (c.call) {
        case OneLevelCase::Hit: level->enemyHit(c.report); break;
        case OneLevelCase::Death: level->enemyDied(c.report); break;
        case OneLevelCase::Escape: level->enemyEscaped(c.report); break;
        case OneLevelCase::Landed: level->shipLanded(); break;
        case OneLevelCase::TookOff: level->shipTookOff(); break;
      }
    }
    EXPECT_EQ(oneLevelForces(), c.after);
  }
  resetSharedState();
}

TEST(LevelDoor, TheMothershipLeftByTheLevelMenuIsWholeAgain) {
  resetSharedState();
  UFOAlienController ufo;
  // The value has to differ from 100, or a leftForMenu() that did nothing would pass.
  UFOAlienController::livesUFO = 12;
  ufo.leftForMenu();
  EXPECT_EQ(UFOAlienController::livesUFO, 100);
  resetSharedState();
}

}  // namespace
}  // namespace eg::test
