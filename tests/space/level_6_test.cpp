// Level 6 as a whole: the guide on a first visit, the departure from the home sky, the waves of
// rocks and comets, the win and both endings, and the guards around a loss.
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "core/scene_loader.h"
#include "menus/state/ad_buttons.h"
#include "core/state/level_pause.h"
#include "menus/state/page_of_menu_selection.h"
#include "space/state/scenario_6.h"
#include "platform/render/camera.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"
#include "space/kometa_controller.h"
#include "space/scenario_6.h"
#include "space/space_fixture.h"
#include "space/state/space_ship_controller.h"

namespace eg::test {
namespace {

using Ship = state::SpaceShipController;

class Level6Test : public SpaceTest {
 protected:
  Scenario_6& open(const SpaceOptions& o = {.frameTime = 1.0f / 60}, int progress = 7) {
    EXPECT_TRUE(load("Level_6", o));
    game().prefs().setInt("Progress", progress);
    script = scene().find("Scenario")->getComponent<Scenario_6>();
    return *script;
  }
  bool toStage(int s, int limit = 60 * 30) {
    return runUntil([&] { return state::Scenario_6::stage >= s; }, limit);
  }
  float health() { return probe().component<Slider>("Scenario Canvas/Health Bar").value; }
  // Skips the fight: the count is beaten as soon as the rocks come.
  void winNow() {
    ASSERT_TRUE(toStage(4));
    state::Scenario_6::lives = 0;
    game().frame();
  }
  Scenario_6* script = nullptr;
};

TEST_F(Level6Test, TheFirstVisitOpensTheGuideAndNothingMovesUntilItCloses) {
  open({.frameTime = 1.0f / 60, .guide = true});
  game().frames(3);
  EXPECT_TRUE(probe().active("Guide"));
  EXPECT_EQ(game().time().timeScale(), 0);
  EXPECT_FALSE(state::PageOfMenuSelection::isNewSession_6);
  game().frames(120);
  EXPECT_FLOAT_EQ(ship().localScale().x, 1);
  EXPECT_EQ(state::Scenario_6::stage, 1);
  probe().tap("Guide/Page 1/Next Button");
  probe().tap("Guide/Page 2/Ok Button");
  EXPECT_FALSE(probe().active("Guide"));
  EXPECT_EQ(game().time().timeScale(), 1);
  ASSERT_TRUE(toStage(2));

  // A second visit in the same run starts at once.
  state::Scenario_6::stage = 1;
  state::Scenario_6::lives = 120;
  open();
  game().frames(3);
  EXPECT_FALSE(probe().active("Guide"));
  EXPECT_EQ(game().time().timeScale(), 1);
}

struct ScreenCase {
  int width, height;
  float left, right;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class Level6Opening : public Level6Test, public testing::WithParamInterface<ScreenCase> {};

TEST_P(Level6Opening, TheShipLeavesTheHomeSkyForItsPlaceNearTheRightEdge) {
  const ScreenCase& c = GetParam();
  open({.frameTime = 1.0f / 60, .width = c.width, .height = c.height});
  Ship::lives = 1000000;   // the course, not the fight
  EXPECT_NEAR(script->screen.left, c.left, 1e-3);
  EXPECT_NEAR(script->screen.right, c.right, 1e-3);
  EXPECT_NEAR(script->screen.up, 5, 1e-3);
  EXPECT_NEAR(script->screen.down, -5, 1e-3);
  GameObject& bottom = *ship().child("BottomEngine");
  GameObject& back = *ship().child("BackEngine");
  EXPECT_TRUE(bottom.activeSelf());
  EXPECT_FALSE(back.activeSelf());

  // Stage 1: a second of nothing, the shrink to 0.35, the slide into its window.
  runFor(0.95);
  EXPECT_FLOAT_EQ(ship().localScale().x, 1);
  ASSERT_TRUE(toStage(2));
  EXPECT_LE(ship().localScale().x, 0.35f);
  EXPECT_GE(ship().position().x, c.right - 5 - 1e-3f);
  EXPECT_LE(ship().position().x, c.right - 4.5f + 1e-3f);
  EXPECT_FALSE(Ship::isGameStart);
  EXPECT_EQ(scene().countWithTag("Asteroid"), 0);

  // Stage 2: the sky and the halo fade out; then the flames switch and the rocks come.
  ASSERT_TRUE(toStage(3));
  EXPECT_FLOAT_EQ(probe().alphaOf("Sky"), 0);
  EXPECT_FLOAT_EQ(probe().alphaOf("Moon Halo"), 0);
  EXPECT_LE(probe().object("Native Stars").position().y, 0.01f) << "the home stars sank while the ship climbed";
  game().frame();
  EXPECT_FALSE(bottom.activeSelf());
  ASSERT_TRUE(toStage(4));
  EXPECT_TRUE(back.activeSelf());
  EXPECT_TRUE(Ship::isGameStart);

  // The first wave at once: a loose column left of the screen, one unit apart, and a comet.
  auto rocks = scene().findAllWithTag("Asteroid");
  ASSERT_GE(rocks.size(), 10u);
  ASSERT_LE(rocks.size(), 19u);
  std::set<int> columns;
  for (auto* r : rocks) {
    const float i = c.left - 2 - r->position().x;
    EXPECT_NEAR(i, std::round(i), 1e-3);
    columns.insert(int(std::lround(i)));
    EXPECT_GE(r->position().y, -5);
    EXPECT_LE(r->position().y, 5);
  }
  EXPECT_EQ(columns.size(), rocks.size());
  EXPECT_EQ(*columns.begin(), 0) << "the first at left - 2";
  auto comets = scene().findAllWithTag("Kometa");
  ASSERT_EQ(comets.size(), 1u);
  EXPECT_NEAR(comets[0]->position().x, c.left - 2, 1e-3);
  const float a = comets[0]->angle() < 0 ? comets[0]->angle() + 360 : comets[0]->angle();
  EXPECT_TRUE(a <= 15.001f || a >= 344.999f) << a;

  // Stage 4: the moon and the home stars slide away to the right, and the near stars begin.
  ASSERT_TRUE(toStage(5));
  EXPECT_FALSE(probe().active("Moon"));
  EXPECT_FALSE(probe().active("Native Stars"));
  runFor(3);
  EXPECT_GT(scene().countWithTag("Untagged"), 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, Level6Opening,
                         testing::Values(ScreenCase{1440, 1080, -6.6667f, 6.6667f},
                                         ScreenCase{1920, 1080, -8.8889f, 8.8889f},
                                         ScreenCase{2520, 1080, -8.8889f, 8.8889f}));

TEST_F(Level6Test, LongFramesStillLandTheShipInItsWindow) {
  open({.frameTime = 0.5f});
  ASSERT_TRUE(toStage(2, 60)) << "a half-second step never overshoots for ever";
  EXPECT_GE(ship().position().x, script->screen.right - 5 - 1e-3f);
  EXPECT_LE(ship().position().x, script->screen.right - 4.5f + 1e-3f);
}

TEST_F(Level6Test, WavesComeEveryThreeSecondsUntilTheCountIsBeaten) {
  open();
  ASSERT_TRUE(toStage(4));
  Ship::lives = 1000000;   // the waves, not the fight
  std::set<uint64_t> seen;
  auto count = [&] {
    for (auto* r : scene().findAllWithTag("Asteroid")) seen.insert(r->serial());
    return seen.size();
  };
  const size_t first = count();
  runFor(2.9);
  EXPECT_EQ(count(), first);
  runFor(0.2);
  EXPECT_GT(count(), first);
  EXPECT_EQ(health(), float(state::Scenario_6::lives.get()));
}

struct EndCase {
  int progress, coins;
  int progressAfter;
  bool ad;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << "progress " << c.progress << ", " << c.coins << " coins"; }

class Level6Ending : public Level6Test, public testing::WithParamInterface<EndCase> {};

TEST_P(Level6Ending, TheWinRaisesProgressFliesTheShipOutAndEndsByTheCoins) {
  const EndCase& c = GetParam();
  open({.frameTime = 1.0f / 60}, c.progress);
  ASSERT_TRUE(toStage(4));
  controller().count = c.coins;
  state::Scenario_6::lives = 2;
  game().frame();
  state::Scenario_6::lives = -2;   // two rocks gone together
  game().frame();
  EXPECT_EQ(game().prefs().getInt("Progress"), c.progressAfter);
  EXPECT_TRUE(script->isWin);
  EXPECT_TRUE(controller().isWin) << "a later loss raises no game over";
  EXPECT_FLOAT_EQ(health(), 0);
  EXPECT_FALSE(ship().getComponent<Rigidbody>()->freezeX) << "free to leave";
  EXPECT_TRUE(Ship::isGameStart) << "still steered and firing on the way out";

  // No further waves; the push begins after 7 s and the win text once the ship is gone. (The
  // rocks still in flight are cleared: they would carry the free ship along.)
  for (auto* r : scene().findAllWithTag("Asteroid")) scene().destroy(*r);
  game().frame();
  const float x = ship().position().x;
  runFor(6.8);
  EXPECT_NEAR(ship().position().x, x, 0.05f);
  EXPECT_EQ(scene().countWithTag("Asteroid"), 0);
  EXPECT_FALSE(probe().active("Scenario Canvas/WinTextAsteroids"));
  Ship::lives = 1000000;   // whatever is still flying
  ASSERT_TRUE(runUntil([&] { return probe().active("Scenario Canvas/WinTextAsteroids"); }, 60 * 5));
  EXPECT_LT(ship().position().x, script->screen.left - 3);
  EXPECT_LT(script->timer, 12) << "the ship is out before the ending";
  EXPECT_FALSE(adWindow() || loaderTo("Menu"));

  ASSERT_TRUE(runUntil([&] { return script->isLoad; }, 60 * 6));
  EXPECT_NEAR(script->timer, 12, 0.05f);
  expectEnding(c.ad, c.coins);
  EXPECT_FALSE(state::LevelPause::gameOver);
}

INSTANTIATE_TEST_SUITE_P(ProgressAndCoins, Level6Ending,
                         testing::Values(EndCase{7, 3, 8, true}, EndCase{7, 2, 8, false},
                                         EndCase{9, 5, 9, true}, EndCase{6, 0, 8, false}));

TEST_F(Level6Test, RocksThatGoWhileALostShipWaitsDoNotWinTheLevel) {
  open();
  ASSERT_TRUE(toStage(4));
  Ship::lives = 0;
  game().frame();
  ASSERT_TRUE(controller().isGameOver);
  state::Scenario_6::lives = 0;
  game().frames(30);
  EXPECT_EQ(game().prefs().getInt("Progress"), 7);
  EXPECT_FALSE(script->isWin);
  EXPECT_FALSE(controller().isWin);
  EXPECT_TRUE(probe().active("Scenario Canvas/GameOver"));
  // The level flow takes the loss to the menu a second later; the script adds no ending.
  ASSERT_TRUE(runUntil([&] { return loaderTo("Menu"); }, 90));
  // Read while the level's scene still stands: once the menu is in, the script is gone.
  EXPECT_FALSE(script->isLoad);
  runFor(15);
  EXPECT_FALSE(adWindow());
}

TEST_F(Level6Test, ALossOnTheWayOutIsNoGameOverAndTheCoinsAreOfferedOnce) {
  open();
  winNow();
  controller().count = 4;
  Ship::lives = 0;
  game().frames(5);
  EXPECT_TRUE(controller().isGameOver);
  EXPECT_FALSE(state::LevelPause::gameOver);
  EXPECT_FALSE(probe().active("Scenario Canvas/GameOver"));
  ASSERT_TRUE(runUntil([&] { return script->isLoad; }, 60 * 13));
  EXPECT_TRUE(adWindow());
  EXPECT_EQ(state::AdButtons::count, 4);
  int windows = 0;
  for (auto& o : scene().objects())
    if (o->name() == "Ad Window" && !o->isDestroying()) ++windows;
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(game().prefs().getInt("Progress"), 8);
}

}  // namespace
}  // namespace eg::test
