// Level 7 as a whole: the ship under control from the first frame among 37 stars, the enemy rolls
// and the comets, the formations, the win with its giant, the release at 18 s and the ending at
// 23 s both ways, and the guards around a loss.
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "core/scene_loader.h"
#include "menus/state/ad_buttons.h"
#include "core/state/level_pause.h"
#include "space/state/scenario_7.h"
#include "platform/physics/physics.h"
#include "platform/render/ui.h"
#include "space/scenario_7.h"
#include "space/space_fixture.h"
#include "space/star_movement.h"
#include "space/state/space_ship_controller.h"

namespace eg::test {
namespace {

using Ship = state::SpaceShipController;
using Battle = state::Scenario_7;

// Loads the real level and keeps its script at hand, so the tests can read its timers and flags
// and call its spawner directly; SpaceTest supplies the ship and the ending checks.
class Level7Test : public SpaceTest {
 protected:
  // Runs at 60 frames a second unless asked otherwise, so 60 * 13 frames are 13 s. Progress is
  // written after the load but before the test runs its first frame.
  Scenario_7& open(int progress = 8, const SpaceOptions& o = {.frameTime = 1.0f / 60}) {
    EXPECT_TRUE(load("Level_7", o));
    game().prefs().setInt("Progress", progress);
    script = scene().find("Scenario")->getComponent<Scenario_7>();
    return *script;
  }
  int count(const char* name) {
    int n = 0;
    // Objects already marked for destruction can still be in the list, so they are left out.
    for (auto& o : scene().objects())
      if (o->name() == name && !o->isDestroying()) ++n;
    return n;
  }
  // Only the ship and the script: the fight itself is for other tests.
  void quiet() {
    for (auto* e : scene().findAllWithTag("Enemy")) scene().destroy(*e);
    for (auto* e : scene().findAllWithTag("AlienBullet")) scene().destroy(*e);
    for (auto* e : scene().findAllWithTag("Kometa")) scene().destroy(*e);
  }
  Scenario_7* script = nullptr;
};

TEST_F(Level7Test, TheShipFliesFromTheFirstFrameAmongThirtySevenStars) {
  open();
  EXPECT_NEAR(Battle::right, 8.8889f, 1e-3) << "published on creation";
  game().frame();
  EXPECT_TRUE(Ship::isGameStart);
  EXPECT_FALSE(ship().child("BottomEngine")->activeSelf());
  EXPECT_TRUE(ship().child("BackEngine")->activeSelf());
  int stars = 0;
  for (auto& o : scene().objects())
    if (auto* m = o->getComponent<StarMovement>()) {
      ++stars;
      EXPECT_FLOAT_EQ(m->right, Battle::right);
      // Stars move 5 units a second, about 0.08 in the one frame so far; the 0.2 allows for that
      // at both edges.
      EXPECT_GE(o->position().x, script->screen.left - 0.2f);
      EXPECT_LE(o->position().x, Battle::right + 0.2f);
    }
  EXPECT_EQ(stars, 37);
}

TEST_F(Level7Test, EnemiesAreRolledEveryThreeSecondsAndCometsComeEverySix) {
  open();
  Ship::lives = 1000000;
  std::set<uint64_t> enemies;
  int rolls = 0;
  float last = script->scenarioTimer;
  int comets = 0;
  std::set<uint64_t> seenComets;
  // 13 s takes in the roll and the comet at 12 s and stops short of the next ones, at 15 s and 18
  // s.
  for (int f = 0; f < 60 * 13; ++f) {
    game().frame();
    // The timer climbs from frame to frame and drops back at a roll, so a value below the last one
    // marks a roll.
    if (script->scenarioTimer < last) ++rolls;
    last = script->scenarioTimer;
    for (auto* k : scene().findAllWithTag("Kometa"))
      if (seenComets.insert(k->serial()).second) {
        ++comets;
        EXPECT_NEAR(game().time().time(), 6.0 * comets, 0.05) << "the first 6 s after the start";
      }
  }
  EXPECT_EQ(rolls, 4) << "at 3, 6, 9 and 12 s";
  EXPECT_EQ(comets, 2);
}

TEST_F(Level7Test, TheFormationsStandWhereTheyShould) {
  open();
  game().frame();
  quiet();
  game().frame();
  const float l = script->screen.left, up = script->screen.up;
  struct Case { uint8_t pattern; std::vector<Vec2> at; };
  // Places stand in the order the ships are spawned, since they are compared index by index. With
  // a left edge at -9, pattern 4 would put its three ships at x = -13, outside the view. Pattern 7
  // has no formation and must add nothing.
  const Case cases[] = {
      {3, {{l - 4, 0}, {l - 6, up / 3}, {l - 6, -up / 3}, {l - 8, up / 2}, {l - 8, -up / 2}, {l - 8, 0}}},
      {4, {{l - 4, up / 2}, {l - 4, -up / 2}, {l - 4, 0}}},
      {7, {}},
  };
  for (const Case& c : cases) {
    std::set<uint64_t> before;
    for (auto* e : scene().findAllWithTag("Enemy")) before.insert(e->serial());
    // No frame runs between the spawn and the reading, so these are the starting places, before
    // any ship has moved.
    script->ShipsSpawn(script->fighterPrefab, c.pattern);
    std::vector<Vec2> placed;
    for (auto* e : scene().findAllWithTag("Enemy"))
      if (!before.count(e->serial())) placed.push_back(e->position().xy());
    ASSERT_EQ(placed.size(), c.at.size()) << int(c.pattern);
    for (size_t i = 0; i < placed.size(); ++i) {
      EXPECT_NEAR(placed[i].x, c.at[i].x, 1e-3);
      EXPECT_NEAR(placed[i].y, c.at[i].y, 1e-3);
    }
  }
  // A line: at least one ship, the first at the left edge itself, each 4 units behind the last.
  for (int round = 0; round < 20; ++round) {
    // The length of a line varies, so it is tried twenty times. Earlier lines stay in the scene,
    // so the known serials are taken afresh each round.
    std::set<uint64_t> before;
    for (auto* e : scene().findAllWithTag("Enemy")) before.insert(e->serial());
    script->ShipsSpawn(script->bikerPrefab, 2);
    std::vector<float> xs;
    for (auto* e : scene().findAllWithTag("Enemy"))
      if (!before.count(e->serial())) xs.push_back(e->position().x);
    ASSERT_GE(xs.size(), 1u);
    ASSERT_LE(xs.size(), 6u);
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], l - 4 * float(i), 1e-3);
  }
}

// A start and what the win makes of it: ad is true from 3 coins up, and a Progress of 8 becomes 9
// while 10 stays 10.
struct EndCase {
  int progress, coins, progressAfter;
  bool ad;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << "progress " << c.progress << ", " << c.coins << " coins"; }

class Level7Ending : public Level7Test, public testing::WithParamInterface<EndCase> {};

TEST_P(Level7Ending, TheWinBringsTheGiantReleasesTheShipAtEighteenAndEndsAtTwentyThree) {
  const EndCase& c = GetParam();
  open(c.progress);
  game().frames(2);
  controller().count = c.coins;
  // Overshooting must count as a win too, and the script brings -2 back to 0 so that the bar reads
  // empty.
  Battle::lives = -2;   // two fighters too many
  game().frame();
  EXPECT_EQ(Battle::lives, 0);
  EXPECT_FLOAT_EQ(probe().component<Slider>("Scenario Canvas/Health Bar").value, 0);
  EXPECT_EQ(game().prefs().getInt("Progress"), c.progressAfter);
  EXPECT_TRUE(controller().isWin);
  EXPECT_EQ(count("Through Time"), 1);
  GameObject* giant = scene().find("Through Time");
  ASSERT_NE(giant, nullptr);
  EXPECT_NEAR(giant->position().x, Battle::right + 35, 0.1f);
  quiet();
  Ship::lives = 1000000;
  game().frames(30);
  EXPECT_EQ(count("Through Time"), 1) << "cloned once";
  EXPECT_LT(giant->position().x, Battle::right + 35 - 2);
  EXPECT_EQ(scene().countWithTag("Enemy"), 0) << "no more rolls after the win";

  const float x = ship().position().x;
  // Stops just short of 18 s, so the checks below still see the ship held in x.
  ASSERT_TRUE(runUntil([&] { return script->winTimer > 17.9f; }, 60 * 20));
  EXPECT_TRUE(ship().getComponent<Rigidbody>()->freezeX);
  EXPECT_NEAR(ship().position().x, x, 0.01f);
  EXPECT_EQ(scene().countWithTag("Kometa"), 0) << "comets stopped with the win";
  ASSERT_TRUE(runUntil([&] { return script->isConstraintsSet; }, 30));
  EXPECT_FALSE(ship().getComponent<Rigidbody>()->freezeX);
  ASSERT_TRUE(runUntil([&] { return probe().active("Scenario Canvas/WinText"); }, 60 * 5));
  EXPECT_LT(ship().position().x, script->screen.left - 3);
  EXPECT_FALSE(adWindow() || loaderTo("Menu"));
  ASSERT_TRUE(runUntil([&] { return script->isLoad; }, 60 * 5));
  EXPECT_NEAR(script->winTimer, 23, 0.05f);
  expectEnding(c.ad, c.coins);
}

// 3 and 2 coins are the two sides of the limit for the advertising window; a Progress of 10 must
// not fall to 9.
INSTANTIATE_TEST_SUITE_P(ProgressAndCoins, Level7Ending,
                         testing::Values(EndCase{8, 3, 9, true}, EndCase{8, 2, 9, false}, EndCase{10, 4, 10, true}));

TEST_F(Level7Test, ShipsThatGoWhileALostShipWaitsDoNotWinTheLevel) {
  open();
  game().frames(2);
  Ship::lives = 0;
  game().frame();
  // The level flow may clear its flag within the same frame, so the ship's own lasting flag is
  // accepted as well.
  ASSERT_TRUE(state::LevelPause::gameOver || controller().isGameOver);
  game().frame();   // the level flow has cleared its flag by now
  EXPECT_FALSE(state::LevelPause::gameOver);
  // Zero is the value that wins in the other tests; here the earlier loss must keep it from
  // winning.
  Battle::lives = 0;
  game().frames(30);
  EXPECT_EQ(game().prefs().getInt("Progress"), 8);
  EXPECT_FALSE(script->isWin);
  EXPECT_FALSE(controller().isWin);
  EXPECT_TRUE(probe().active("Scenario Canvas/GameOver"));
}

TEST_F(Level7Test, ALossAfterTheWinIsNoGameOver) {
  open();
  game().frames(2);
  Battle::lives = 0;
  game().frame();
  ASSERT_TRUE(script->isWin);
  Ship::lives = -5;
  game().frames(3);
  // The ship still records its loss, but with the win already set it raises no flag for the level
  // flow.
  EXPECT_TRUE(controller().isGameOver);
  EXPECT_FALSE(state::LevelPause::gameOver);
  EXPECT_FALSE(probe().active("Scenario Canvas/GameOver"));
  EXPECT_EQ(game().prefs().getInt("Progress"), 9);
}

}  // namespace
}  // namespace eg::test
