// The pause button and the level menu inside a level, and the way back to the map.
#include "core/class_wide.h"
#include "menu_fixture.h"

#include "core/level_pause.h"
#include "menus/page_of_menu_selection.h"
#include "support/report_probe.h"

namespace eg::test {
namespace {

class LevelMenu : public MenuGame {
 protected:
  void SetUp() override {
    MenuGame::SetUp();
    prefs().setString("GameLanguage", "English");
  }
  void pause() {
    tap("Quit Button Round");
    ASSERT_FLOAT_EQ(game().time().timeScale(), 0);
  }
};

TEST_F(LevelMenu, PauseShowsTheMenuAndResumeHidesIt) {
  openFixture("menu_paused_level.json");
  EXPECT_FALSE(shown("Resume Button"));
  tap("Quit Button Round");
  EXPECT_TRUE(shown("Resume Button"));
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
  prefs().setString("GameLanguage", "Russian");
  openFixture("menu_paused_level.json");
  EXPECT_EQ(spriteOf("Resume Button"), "menu_resume_ru");
  EXPECT_EQ(spriteOf("Exit Button"), "menu_exit_ru");
  EXPECT_EQ(spriteOf("Pause Title"), "menu_pause_title_ru");
}

TEST_F(LevelMenu, ExitAsksAndNoReturnsToTheMenu) {
  openFixture("menu_paused_level.json");
  pause();
  tap("Exit Button");
  EXPECT_TRUE(shown("Yes Button"));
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
  escape();
  tap("Exit Button");
  escape();
  EXPECT_TRUE(shown("Resume Button"));
  EXPECT_FALSE(game().quitRequested());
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
  EXPECT_FLOAT_EQ(game().time().timeScale(), 0) << "the time scale is left to the menu";
  ASSERT_TRUE(runUntilScene("Menu"));
  game().frames(2);
  EXPECT_TRUE(shown("One Button"));
  EXPECT_FALSE(shown("Play Button"));
  EXPECT_TRUE(object("Level Map Canvas").activeSelf());
  EXPECT_FLOAT_EQ(game().time().timeScale(), 1);
}

}  // namespace
}  // namespace eg::test
