// Level 2 as a whole: its guide on the first visit, the robot waves and the force they carry,
// the soldiers from both ends, and the win once the force is spent and the street is clear.
#include <gtest/gtest.h>

#include <cmath>

#include "core/character.h"
#include "core/class_wide.h"
#include "ground/enemy_ground.h"
#include "ground/flying_robot.h"
#include "ground/ground_fixture.h"
#include "ground/scenario_2.h"
#include "ground/state/scenario_2.h"
#include "menus/ok_button.h"
#include "menus/state/page_of_menu_selection.h"
#include "platform/store/prefs.h"
#include "platform/render/ui.h"

namespace eg::test {
namespace {

// Runs the Level_2 scene and reads results from three places: live objects, shared values under
// state::, and the saved Progress. load() comes first in a test: it starts the game, stores the
// progress and only then opens the scene whose Scenario component goes into script. The shared
// values outlive that restart, so hero lives and the guide flag are set before load(). Unless
// isNewSession_2 is false, the guide holds game time at zero and no wave comes.
class Level2Test : public GroundTest {
 protected:
  Scenario_2& load(int progress = 3, uint64_t seed = 1) {
    start(seed);
    game().prefs().setInt("Progress", progress);
    EXPECT_TRUE(game().loadScene("Level_2"));
    script = scene().find("Scenario")->getComponent<Scenario_2>();
    return *script;
  }
  void closeGuide() {
    game().frame();
    GameObject* ok = scene().findPath("Guide/Ok Button");
    ASSERT_NE(ok, nullptr);
    ok->getComponent<OkButton>()->onTap();
  }
  std::vector<FlyingRobot*> robots() {
    std::vector<FlyingRobot*> out;
    // A robot that was shot leaves this list as soon as its lives reach 0, though its object is
    // still falling.
    for (auto& o : scene().objects())
      if (auto* r = o->getComponent<FlyingRobot>(); r && !o->isDestroying() && r->lives > 0) out.push_back(r);
    return out;
  }
  std::vector<EnemyGround*> soldiers() {
    std::vector<EnemyGround*> out;
    for (auto* o : scene().findAllWithTag("Enemy"))
      if (auto* e = o->getComponent<EnemyGround>()) out.push_back(e);
    return out;
  }
  // Shoots a robot down and lets it reach its ground line.
  void shootDown(FlyingRobot& r) {
    r.lives = 0;
    // Lives at 0 only start the fall. The loop gives up after 300 frames, five seconds, so a robot
    // that never lands fails the check instead of hanging the test.
    for (int i = 0; i < 60 * 5 && !r.isDestroyed; ++i) game().frame();
    EXPECT_TRUE(r.isDestroyed);
  }
  Scenario_2* script = nullptr;
};

TEST_F(Level2Test, TheGuideFreezesTimeOnlyOnTheFirstVisitOfARun) {
  state::Character::lives = 1000000;
  load();
  game().frames(3);
  EXPECT_TRUE(scene().find("Guide"));
  EXPECT_EQ(game().time().timeScale(), 0);
  EXPECT_FALSE(state::PageOfMenuSelection::isNewSession_2);
  // 600 frames are about ten seconds, well past the 3 s and 4 s at which the first robot and
  // soldier are due, so empty lists prove that the clock stands still.
  game().frames(600);
  EXPECT_TRUE(robots().empty()) << "the counting routine waits in game time";
  EXPECT_TRUE(soldiers().empty());
  closeGuide();
  EXPECT_EQ(game().time().timeScale(), 1);

  // Entering again in the same run (after a game over, say) starts at once.
  load();
  // load() started the game anew, but isNewSession_2 kept the false from the first visit, so there
  // is no guide and time runs.
  game().frames(3);
  EXPECT_EQ(scene().find("Guide"), nullptr);
  EXPECT_EQ(game().time().timeScale(), 1);
}

TEST_F(Level2Test, ARobotThenAPairEachTakingAThirdOfTheForce) {
  state::Character::lives = 1000000;
  state::PageOfMenuSelection::isNewSession_2 = false;
  load();
  auto* bar = scene().findPath("Scenario Canvas/Health Bar")->getComponent<Slider>();
  runClockTo(2.9);
  EXPECT_TRUE(robots().empty());
  EXPECT_EQ(state::Scenario_2::stage, 1);
  runClockTo(3.1);
  ASSERT_EQ(robots().size(), 1u) << "the first robot 3 s in";
  EXPECT_EQ(state::Scenario_2::stage, 2);
  FlyingRobot& first = *robots()[0];
  EXPECT_GT(first.object().position().y, 6.4f) << "it comes down from 7";
  EXPECT_FLOAT_EQ(first.offset, 0);
  EXPECT_FLOAT_EQ(first.ground, -2.2f);
  EXPECT_EQ(first.sceneNumber, 2);

  shootDown(first);
  game().frame();
  // Each robot costs 34, so the force goes 66, 32, -2; the third overshoots zero, and the bar then
  // shows 0.
  EXPECT_EQ(state::Scenario_2::lives, 66);
  EXPECT_FLOAT_EQ(bar->value, 66);
  EXPECT_EQ(state::Scenario_2::stage, 4) << "the pair came in the frame after the first fell";
  // Both pointers are taken now, because robots() no longer returns the first of the pair once it
  // is shot.
  auto pair = robots();
  ASSERT_EQ(pair.size(), 2u);
  EXPECT_FLOAT_EQ(pair[0]->offset, 3);
  EXPECT_FLOAT_EQ(pair[1]->offset, -3);
  EXPECT_NEAR(pair[0]->object().position().x - pair[1]->object().position().x, 6, 0.1f);

  shootDown(*pair[0]);
  game().frame();
  EXPECT_EQ(state::Scenario_2::lives, 32);
  EXPECT_EQ(state::Scenario_2::stage, 5);
  shootDown(*pair[1]);
  game().frame();
  EXPECT_EQ(state::Scenario_2::lives, -2);
  EXPECT_EQ(state::Scenario_2::stage, 6);
  EXPECT_FLOAT_EQ(bar->value, 0);
  EXPECT_TRUE(robots().empty()) << "no more robots once the force is spent";
}

TEST_F(Level2Test, SoldiersWalkInFromEitherEndEveryFourToSevenSeconds) {
  state::Character::lives = 1000000;
  state::PageOfMenuSelection::isNewSession_2 = false;
  load();
  std::vector<double> at;
  std::vector<float> xs;
  size_t seen = 0;
  while (game().time().time() < 60) {
    game().frame();
    auto s = soldiers();
    // Repeated after each frame to stop newcomers as well. With everyone standing still the list
    // only grows, and its last entry is the newest soldier.
    for (auto* e : s) e->isOn = false;   // keep them where they came in
    if (s.size() > seen) {
      at.push_back(game().time().time());
      xs.push_back(s.back()->object().position().x);
      EXPECT_NEAR(s.back()->object().position().y, -2, 0.1f);
      seen = s.size();
    }
  }
  // Even at the longest gaps the eighth soldier is in by 4 + 7 * 7 = 53 s, inside the 60 s
  // watched.
  ASSERT_GE(at.size(), 8u);
  EXPECT_NEAR(at[0], 4, 0.05) << "the first one 4 s in";
  for (size_t i = 1; i < at.size(); ++i) {
    EXPECT_GT(at[i] - at[i - 1], 3.9);
    EXPECT_LT(at[i] - at[i - 1], 7.1);
  }
  bool left = false, right = false;
  for (float x : xs) {
    EXPECT_NEAR(std::fabs(x), 10.4f, 0.05f);
    (x < 0 ? left : right) = true;
  }
  EXPECT_TRUE(left && right);
}

TEST_F(Level2Test, AWalkingSoldierKeepsTheLevelFromBeingWonUntilHeFalls) {
  // A win raises Progress from 3 to 4 but leaves a saved 7 alone, so replaying an early level
  // takes nothing away.
  struct Case { int progress, after; };
  for (Case c : {Case{3, 4}, Case{7, 7}}) {
    resetSharedState();
    state::Character::lives = 1000000;
    state::PageOfMenuSelection::isNewSession_2 = false;
    load(c.progress);
    game().frames(2);
    state::Scenario_2::lives = -2;
    state::Scenario_2::stage = 6;
    GameObject& walker = scene().clone(templ("enemy_soldier"), Vec3(6, -2, 0));
    // Only about two seconds go by, less than the 4 s before the first regular soldier, so this
    // walker alone holds back the win.
    game().frames(120);
    EXPECT_FALSE(script->isWin) << "a soldier still walks";
    EXPECT_FALSE(scene().findPath("Scenario Canvas/WinText")->activeSelf());
    EXPECT_EQ(game().prefs().getInt("Progress"), c.progress);
    walker.getComponent<EnemyGround>()->lives = 0;
    ASSERT_TRUE(runUntil([&] { return script->isWin; }));
    EXPECT_TRUE(scene().findPath("Scenario Canvas/WinText")->activeSelf());
    EXPECT_TRUE(scene().find("Player")->child("Arrow")->activeSelf());
    EXPECT_TRUE(scene().find("Player")->getComponent<Character>()->isWin);
    EXPECT_EQ(game().prefs().getInt("Progress"), c.after);
  }
}

}  // namespace
}  // namespace eg::test
