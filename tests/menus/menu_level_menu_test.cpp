// The pause button and the level menu inside a level, and the way back to the map.
#include <SDL.h>

#include "core/class_wide.h"
#include "menu_fixture.h"

#include "core/level_pause.h"
#include "menus/page_of_menu_selection.h"
#include "support/report_probe.h"

namespace eg::test {
namespace {

// Drives the pause menu of a level by taps, Escape and raw SDL events, then checks that three
// things agree: which buttons are visible, the time scale (0 paused, 1 running) and the static
// flag LevelPause::isPlaying. SetUp stores a language but opens no scene, so a test can overwrite
// it before opening its own. The tests about looking away open real levels, the others a fixture
// scene.
class LevelMenu : public MenuGame {
 protected:
  void SetUp() override {
    MenuGame::SetUp();
    prefs().setString("GameLanguage", "English");
  }
  void pause() {
    tap("Quit Button Round");
    // A failed ASSERT in a helper returns from the helper alone: the failure is recorded, but the
    // calling test runs on from its next line.
    ASSERT_FLOAT_EQ(game().time().timeScale(), 0);
  }
};

TEST_F(LevelMenu, PauseShowsTheMenuAndResumeHidesIt) {
  openFixture("menu_paused_level.json");
  EXPECT_FALSE(shown("Resume Button"));
  tap("Quit Button Round");
  EXPECT_TRUE(shown("Resume Button"));
  // Control, the flag and the clock change together on pause, and the checks after the resume want
  // all three back; one left behind would leave the level half paused.
  EXPECT_FALSE(object("Control").activeSelf());
  EXPECT_FALSE(state::LevelPause::isPlaying);
  EXPECT_FLOAT_EQ(game().time().timeScale(), 0);
  tap("Resume Button");
  EXPECT_FALSE(shown("Resume Button"));
  EXPECT_TRUE(object("Control").activeSelf());
  EXPECT_TRUE(state::LevelPause::isPlaying);
  EXPECT_FLOAT_EQ(game().time().timeScale(), 1);
  // And again: the menu comes back each time.
  pause();
  EXPECT_TRUE(shown("Resume Button"));
}

TEST_F(LevelMenu, TextButtonsFollowTheLanguage) {
  // Replaces the English from SetUp before the scene opens. The expected pictures are the plain
  // name, "@" and the stored language.
  prefs().setString("GameLanguage", "Russian");
  openFixture("menu_paused_level.json");
  EXPECT_EQ(spriteOf("Resume Button"), "menu_resume@Russian");
  EXPECT_EQ(spriteOf("Exit Button"), "menu_exit@Russian");
  EXPECT_EQ(spriteOf("Pause Title"), "menu_pause_title@Russian");
}

TEST_F(LevelMenu, ExitAsksAndNoReturnsToTheMenu) {
  openFixture("menu_paused_level.json");
  pause();
  tap("Exit Button");
  EXPECT_TRUE(shown("Yes Button"));
  // The question takes the menu's place. "No" empties its text and brings the menu back, but the
  // level stays paused, which the inactive Control shows.
  EXPECT_FALSE(shown("Resume Button"));
  EXPECT_EQ(textOf("Question"), "ARE YOU SURE?");
  tap("No Button");
  EXPECT_FALSE(shown("Yes Button"));
  EXPECT_TRUE(shown("Resume Button"));
  EXPECT_EQ(textOf("Question"), "");
  EXPECT_FALSE(object("Control").activeSelf());
  tap("Exit Button");
  tap("Yes Button");
  EXPECT_TRUE(game().quitRequested());
}

TEST_F(LevelMenu, EscapePausesResumesAndDeclinesTheExit) {
  openFixture("menu_paused_level.json");
  escape();
  EXPECT_TRUE(shown("Resume Button"));
  EXPECT_FLOAT_EQ(game().time().timeScale(), 0);
  escape();
  EXPECT_FALSE(shown("Resume Button"));
  EXPECT_FLOAT_EQ(game().time().timeScale(), 1);
  // Escape depends on what is open: in play it pauses, in the menu it resumes, over the question
  // it acts as "No". This third press pauses again so that Exit can be reached.
  escape();
  tap("Exit Button");
  escape();
  EXPECT_TRUE(shown("Resume Button"));
  EXPECT_FALSE(game().quitRequested());
}

// Another window, a hidden or minimised one, the app sent to the background (a call, the home
// button) or a hidden browser tab: a running level pauses into its menu with time frozen, and
// stays so when the player comes back, until Resume.
TEST_F(LevelMenu, LookingAwayPausesARunningLevelUntilTheResume) {
  // A null startTap marks a level that runs without a window to close first; window is 0 for the
  // app event, which has no window code.
  struct Away { const char* scene; const char* startTap; const char* resume; Uint32 type; Uint8 window; };
  const Away ways[] = {
      {"Level_1", "Start Window/Ok Button", "Resume Button", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST},
      {"Level_1", "Start Window/Ok Button", "Resume Button", SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN},
      {"Level_1", "Start Window/Ok Button", "Resume Button", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED},
      {"Level_1", "Start Window/Ok Button", "Resume Button", SDL_APP_WILLENTERBACKGROUND, 0},
      {"Level_6", nullptr, "Resume Button", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST},
  };
  for (const Away& way : ways) {
    // The state flags are static and outlive a scene, so each row clears what the row before it
    // left behind.
    resetSharedState();
    // Stands between the reset and the opening, so that the reset cannot undo it and the level
    // finds it set from its first frame.
    state::PageOfMenuSelection::isNewSession_6 = false;
    open(way.scene);
    if (way.startTap) tap(way.startTap);
    game().frames(10);
    // The clock must run before the event, or the 0 expected afterwards would prove nothing.
    ASSERT_FLOAT_EQ(game().time().timeScale(), 1) << way.scene;
    SDL_Event e{};
    e.type = way.type;
    // SDL_Event is a union whose members all start with the type, so writing the window code
    // leaves the type set above intact.
    e.window.event = way.window;
    game().input().handleEvent(e);
    game().frames(2);
    EXPECT_FLOAT_EQ(game().time().timeScale(), 0) << way.scene << " " << int(way.type) << "/" << int(way.window);
    EXPECT_FALSE(state::LevelPause::isPlaying);
    EXPECT_TRUE(shown(way.resume));
    // Back: still paused, until the player resumes.
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    game().input().handleEvent(e);
    // Thirty frames, not two, so that a resume coming a little late would be caught too.
    game().frames(30);
    EXPECT_FLOAT_EQ(game().time().timeScale(), 0);
    tap(way.resume);
    EXPECT_FLOAT_EQ(game().time().timeScale(), 1);
  }
}

// A window that holds the level already (the start window) keeps it; looking away adds no menu.
TEST_F(LevelMenu, LookingAwayOverAFrozenWindowOpensNoMenu) {
  open("Level_1");
  // The clock stands at 0 before the event, so it cannot show whether a pause followed; the
  // missing Resume Button and the untouched isPlaying do.
  ASSERT_FLOAT_EQ(game().time().timeScale(), 0);
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  game().input().handleEvent(e);
  game().frames(2);
  EXPECT_FALSE(shown("Resume Button"));
  EXPECT_TRUE(state::LevelPause::isPlaying);
}

TEST_F(LevelMenu, BackToMenuOpensTheLevelMap) {
  openFixture("menu_paused_level.json");
  ReportProbe& level = addReportProbe(game());
  pause();
  tap("Back To Menu Button");
  EXPECT_TRUE(state::LevelPause::isPlaying);
  EXPECT_EQ(level.leftForMenuCalls, 1) << "the level hears that it is left";
  EXPECT_FALSE(state::PageOfMenuSelection::isNewSession);
  EXPECT_TRUE(object("Control").activeSelf());
  // Leaving sets the flag and Control back at once but not the clock, which stays at 0 until the
  // menu scene runs and is expected at 1 there.
  EXPECT_FLOAT_EQ(game().time().timeScale(), 0) << "the time scale is left to the menu";
  ASSERT_TRUE(runUntilScene("Menu"));
  game().frames(2);
  EXPECT_TRUE(shown("One Button"));
  // The menu opens on its map page rather than its main page, hence One Button in sight and Play
  // Button not.
  EXPECT_FALSE(shown("Play Button"));
  EXPECT_TRUE(object("Level Map Canvas").activeSelf());
  EXPECT_FLOAT_EQ(game().time().timeScale(), 1);
}

}  // namespace
}  // namespace eg::test
