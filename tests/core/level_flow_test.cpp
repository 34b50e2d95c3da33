/*
 * Checks how a level is paused, lost, left for another scene and fitted to the screen. The pause
 * tests raise flags in state::LevelPause, run a frame and read the outcome: flags cleared, the
 * time scale at 0 or 1, and a menu, ad window or loader in the scene. The loader tests clone the
 * loader and either call showProgress directly or give it a scene name and run frames. The last
 * tests read the main camera's viewport and the canvas bound to it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/camera_ratio_limit.h"
#include "core/level_pause.h"
#include "core/scene_loader.h"
#include "ground_game.h"
#include "menus/ad_buttons.h"
#include "menus/page_of_menu_selection.h"
#include "menus/state/ad_buttons.h"
#include "menus/state/page_of_menu_selection.h"
#include "platform/scene/loading.h"
#include "platform/render/ui.h"

namespace eg::coretest {
namespace {

// One flag does both jobs: the first escape pauses and the second resumes. The level clears the
// flag when it acts on it, so a single request cannot toggle twice.
TEST(LevelPause, PauseThenResumeThroughTheFlags) {
  GroundGame g;
  g.frames(1);
  GameObject* menu = g.scene().findPath("Level Flow/Level Menu");
  ASSERT_NE(menu, nullptr);
  menu->setActive(false);   // however the level keeps it hidden, the pause switches it on
  state::LevelPause::escape = true;
  g.frames(1);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_FALSE(state::LevelPause::isPlaying);
  EXPECT_FALSE(state::LevelPause::escape);
  EXPECT_EQ(g.game->time().timeScale(), 0);
  const Vec3 frozen = g.player().position();
  // The key is held for ten paused frames and released before the resume, so the hero does not run
  // off once time moves again.
  g.input().setKey(Key::A, true);
  g.frames(10);
  EXPECT_NEAR(g.player().position().x, frozen.x, 1e-5) << "nothing moves while paused";
  g.input().setKey(Key::A, false);
  state::LevelPause::escape = true;
  g.frames(1);
  EXPECT_TRUE(state::LevelPause::isPlaying);
  EXPECT_EQ(g.game->time().timeScale(), 1);
}

// Both flags go up before the same frame and the game over wins. The pause request is cleared too;
// left standing, it would open the menu on a later frame.
TEST(LevelPause, APauseRequestDuringAGameOverIsDropped) {
  GroundGame g;
  g.frames(1);
  g.scene().findPath("Level Flow/Level Menu")->setActive(false);
  state::LevelPause::gameOver = true;
  state::LevelPause::escape = true;
  g.frames(1);
  EXPECT_FALSE(state::LevelPause::escape);
  EXPECT_FALSE(state::LevelPause::gameOver);
  EXPECT_FALSE(g.scene().findPath("Level Flow/Level Menu")->activeSelf());
  EXPECT_FALSE(state::PageOfMenuSelection::isNewSession);
  // The running Delay is what leads out of the level: the loader appears when it ends, as
  // TheDelayWaitsGameTime shows.
  EXPECT_TRUE(g.scene().find("Level Flow")->getComponent<LevelPause>()->isRunning("Delay"));
}

// With 5 coins in count the game over takes another path: the number is handed to AdButtons, the
// ad window appears and time stops.
TEST(LevelPause, GameOverWithCoinsOffersThemAndFreezesTime) {
  GroundGame g;
  g.frames(1);
  state::LevelPause::count = 5;
  state::LevelPause::gameOver = true;
  g.frames(1);
  EXPECT_EQ(int(state::AdButtons::count), 5);
  EXPECT_NE(g.scene().find("Ad Window"), nullptr);
  EXPECT_EQ(g.game->time().timeScale(), 0);
  EXPECT_FALSE(state::LevelPause::isPlaying);
}

TEST(LevelPause, TheDelayWaitsGameTime) {
  GroundGame g;
  g.frames(1);
  state::LevelPause::gameOver = true;
  g.frames(1);
  // Time is frozen after the Delay has started. The 200 frames would be 4 s of game time at 50
  // frames a second; then 51 frames, 1.02 s, are enough for the loader to appear.
  g.game->time().setTimeScale(0);
  g.frames(200);
  EXPECT_EQ(g.scene().find("Loader"), nullptr) << "a frozen game never leaves";
  g.game->time().setTimeScale(1);
  g.frames(51);
  EXPECT_NE(g.scene().find("Loader"), nullptr);
}

// Unlike a game over, a win does not wait: the loader is there after a single frame, already aimed
// at the menu, with time stopped behind it.
TEST(LevelPause, WinLoadingLoadsTheMenuAtOnce) {
  GroundGame g;
  g.frames(1);
  state::LevelPause::winLoading = true;
  g.frames(1);
  EXPECT_FALSE(state::LevelPause::winLoading);
  GameObject* loader = g.scene().find("Loader");
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->getComponent<SceneLoader>()->sceneName, "Menu");
  EXPECT_EQ(loader->position(), (Vec3{0, 0, 0}));
  EXPECT_EQ(g.game->time().timeScale(), 0);
}

// ---------------------------------------------------------------- the loader

TEST(SceneLoader, ShowsTheProgressAsAWholePercentage) {
  GroundGame g;
  GameObject& l = g.clone("loader", {0, 0, 0});
  auto* loader = l.getComponent<SceneLoader>();
  auto* text = l.findPath("Percent")->getComponent<Text>();
  auto* bar = l.findPath("Bar")->getComponent<Image>();
  // A progress of 0.9 counts as complete, so the shown share is progress / 0.9: 0.45 gives 50% and
  // 0.3 gives 33%. The text is rounded to a whole number while the bar keeps the fraction, 0.3333.
  struct { float progress; const char* text; float fill; } cases[] = {
      {0, "0%", 0}, {0.45f, "50%", 0.5f}, {0.3f, "33%", 0.3333f}, {0.9f, "100%", 1}};
  for (auto& c : cases) {
    loader->showProgress(c.progress);
    EXPECT_EQ(text->getText(), c.text);
    EXPECT_NEAR(bar->fillAmount, c.fill, 1e-3);
  }
}

TEST(SceneLoader, LoadsTheNamedSceneEvenWithTimeFrozen) {
  GroundGame g;
  g.frames(1);
  g.game->time().setTimeScale(0);
  GameObject& l = g.clone("loader", {0, 0, 0});
  l.getComponent<SceneLoader>()->sceneName = std::string(EG_TEST_FIXTURES) + "/core_hero_gallery.json";
  const uint64_t before = g.scene().serial();   // the new scene may take the street's address
  // Loading may take several frames, so the loop stops as soon as the serial changes and gives up
  // after 600. References into the street, such as l, must not be used after that.
  for (int i = 0; i < 600 && g.scene().serial() == before; ++i) g.frames(1);
  ASSERT_NE(g.scene().serial(), before) << "the new scene replaced the street";
  EXPECT_NE(g.scene().find("Hero 6"), nullptr);
}

// A failed load must leave the running scene in place: the player is still there and the
// percentage has not moved from 0%.
TEST(SceneLoader, AMissingSceneIsLoggedAndTheLevelGoesOn) {
  GroundGame g;
  g.frames(1);
  GameObject& l = g.clone("loader", {0, 0, 0});
  l.getComponent<SceneLoader>()->sceneName = "No_Such_Scene";
  g.frames(5);
  EXPECT_NE(g.scene().find("Player"), nullptr);
  EXPECT_EQ(l.findPath("Percent")->getComponent<Text>()->getText(), "0%");
}

// ---------------------------------------------------------------- camera and canvas

struct AspectCase {
  // The viewport is in fractions of the screen, so {0, 0, 1, 1} is the whole of it.
  int width, height;
  Rect viewport;
};
// GoogleTest finds this by its name and argument type and uses it to print the case in reports.
void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class CameraAspect : public testing::TestWithParam<AspectCase> {};

// The picture is at most 16:9. At a height of 1080 that is 1920 pixels, so on a 2400 wide screen
// it takes 1920 / 2400 = 0.8 and leaves a bar of 0.1 on either side. The narrower 4:3 screen is
// filled whole.
TEST_P(CameraAspect, WideScreensGetSideBars) {
  const AspectCase& c = GetParam();
  GroundGame g({.width = c.width, .height = c.height});
  Rect v = g.scene().mainCamera()->viewport;
  EXPECT_NEAR(v.x, c.viewport.x, 1e-4);
  EXPECT_NEAR(v.y, c.viewport.y, 1e-4);
  EXPECT_NEAR(v.w, c.viewport.w, 1e-4);
  EXPECT_NEAR(v.h, c.viewport.h, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(SafeAreas, CameraAspect,
                         testing::Values(AspectCase{2400, 1080, {0.1f, 0, 0.8f, 1}},
                                         AspectCase{1920, 1080, {0, 0, 1, 1}},
                                         AspectCase{1440, 1080, {0, 0, 1, 1}}));

TEST(FindCamera, BindsTheCanvasesToTheMainCamera) {
  GroundGame g;
  g.frames(1);
  auto* canvas = g.scene().find("Level Canvas")->getComponent<Canvas>();
  EXPECT_EQ(canvas->camera, g.scene().mainCamera());
}

}  // namespace
}  // namespace eg::coretest
