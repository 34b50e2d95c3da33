// Settings page, language switch, press looks and the menu's windows.
#include "menu_fixture.h"

namespace eg::test {
namespace {

// Opens the real menu and checks its windows by what the player meets: which buttons are visible,
// which picture they carry and what the texts say. SetUp stores English without opening a scene,
// so a test can change the language or the scores first. A window hides the main page and closing
// it brings the page back, so Play Button serves throughout as the sign of the main page. Where
// the look of a held button matters, press and release are called apart instead of tap.
class Settings : public MenuGame {
 protected:
  void SetUp() override {
    MenuGame::SetUp();
    prefs().setString("GameLanguage", "English");
  }
};

TEST_F(Settings, RussianFlagSwitchesEveryTextButtonAndKeepsTheLockedFinal) {
  open("Menu");
  tap("Settings Button");
  EXPECT_FALSE(shown("Play Button"));
  EXPECT_TRUE(shown("Russian Flag"));
  EXPECT_TRUE(shown("Reset Button"));
  tap("Russian Flag");
  EXPECT_EQ(prefs().getString("GameLanguage"), "Russian");
  // Only the first entry spells out std::pair; it fixes the element type for the braced entries
  // after it.
  for (auto [name, sprite] : {std::pair{"Play Button", "menu_play@Russian"}, {"Heroes Button", "menu_heroes@Russian"},
                              {"Highscores Button", "menu_highscores@Russian"}, {"Guide Button", "menu_guide@Russian"},
                              {"Challenges Button", "menu_challenges@Russian"}, {"Map Title", "menu_map_title@Russian"}})
    EXPECT_EQ(spriteOf(name), sprite) << name;
  // The locked picture has no language in its name, and the switch must not put the open button's
  // picture over it.
  EXPECT_EQ(spriteOf("Final Button"), "menu_final_locked");
  // Choosing a flag also closes the settings, which is why they are opened again before the way
  // back to English.
  EXPECT_TRUE(shown("Play Button"));
  EXPECT_FALSE(object("Flags").activeSelf());

  tap("Settings Button");
  tap("English Flag");
  EXPECT_EQ(spriteOf("Play Button"), "menu_play@English");
  EXPECT_EQ(spriteOf("Final Button"), "menu_final_locked");
}

// The flag of the language in use wears a ring; after a switch the ring follows on reopening.
TEST_F(Settings, TheCurrentLanguageIsMarked) {
  open("Menu");
  tap("Settings Button");
  // Both rings are named Current, so each is addressed through its flag.
  EXPECT_TRUE(probe().visible("English Flag/Current"));
  EXPECT_FALSE(probe().visible("Russian Flag/Current"));
  tap("Russian Flag");
  tap("Settings Button");
  EXPECT_FALSE(probe().visible("English Flag/Current"));
  EXPECT_TRUE(probe().visible("Russian Flag/Current"));
}

// The reset button waits hidden by depth, not switched off, so a menu opened in Russian gives it
// its Russian look with the other text buttons.
TEST_F(Settings, StoredRussianReachesTheResetButtonOnOpening) {
  prefs().setString("GameLanguage", "Russian");
  open("Menu");
  tap("Settings Button");
  EXPECT_EQ(spriteOf("Reset Button"), "menu_reset@Russian");
  // The count of clicks keeps growing, so a test notes it first and compares the difference.
  int before = clicks();
  press("Reset Button");
  EXPECT_EQ(spriteOf("Reset Button"), "menu_reset_pressed@Russian");
  EXPECT_EQ(clicks(), before + 1);
}

TEST_F(Settings, PressShowsThePressedLookAndClicksInItsGroup) {
  open("Menu");
  int before = clicks();
  // Held, not tapped: the pressed picture is there only until the release, and the click is
  // counted at the press already.
  press("Heroes Button");
  EXPECT_EQ(spriteOf("Heroes Button"), "menu_heroes_pressed@English");
  EXPECT_EQ(clicks(), before + 1);
  release("Heroes Button");
  EXPECT_EQ(spriteOf("Heroes Button"), "menu_heroes@English");
}

TEST_F(Settings, FlagsClickButKeepTheirPictures) {
  open("Menu");
  tap("Settings Button");
  int before = clicks();
  press("Russian Flag");
  // A flag has neither a pressed picture nor one for each language, so the same name is expected
  // while it is held and after.
  EXPECT_EQ(spriteOf("Russian Flag"), "menu_flag_ru");
  EXPECT_EQ(clicks(), before + 1);
  release("Russian Flag");
  EXPECT_EQ(spriteOf("Russian Flag"), "menu_flag_ru");
}

TEST_F(Settings, ResetAsksAndNoGoesBack) {
  open("Menu");
  tap("Settings Button");
  tap("Reset Button");
  EXPECT_EQ(textOf("Question"), "ARE YOU SURE?");
  EXPECT_TRUE(shown("Yes Reset Button"));
  // The question takes the place of the flags and their message, so these must be switched off
  // while it is asked.
  EXPECT_FALSE(object("Flags").activeSelf());
  EXPECT_FALSE(object("Language Message").activeSelf());
  tap("No Reset Button");
  EXPECT_EQ(textOf("Question"), "");
  EXPECT_FALSE(shown("Yes Reset Button"));
  // "No" leads to the main page and not back to the settings it was asked from.
  EXPECT_TRUE(shown("Play Button"));
}

TEST_F(Settings, QuestionFollowsTheLanguage) {
  prefs().setString("GameLanguage", "Russian");
  open("Menu");
  tap("Settings Button");
  tap("Reset Button");
  EXPECT_EQ(textOf("Question"), "ВЫ УВЕРЕНЫ?");
}

TEST_F(Settings, GuideWindowShowsTheStoryAndClearsItOnClose) {
  open("Menu");
  tap("Guide Button");
  EXPECT_TRUE(shown("Guide Text"));
  EXPECT_FALSE(shown("Play Button"));
  EXPECT_FALSE(object("Credits Label").activeSelf());
  // rfind from position 0 can match only at the start, so this checks how the story begins and
  // leaves the rest free to change.
  EXPECT_EQ(textOf("Guide Text").rfind("Unsuspecting people", 0), 0u);
  int before = clicks();
  tap("Exit From Guide");
  // The text is emptied as well as hidden; it can still be read while its window is inactive.
  EXPECT_EQ(textOf("Guide Text"), "");
  EXPECT_FALSE(object("Guide Window").activeSelf());
  EXPECT_TRUE(shown("Play Button"));
  EXPECT_TRUE(object("Credits Label").activeSelf());
  EXPECT_EQ(clicks(), before + 1);
}

TEST_F(Settings, HighscoreWindowShowsTheStoredBestInTheLanguage) {
  struct Case { const char* language; int stored; const char* best; const char* other; };
  // The order matters: -1 writes no Highscore, so the first row shows that a missing key reads as
  // 0 points, while the second stores 250 and would spoil that case if it came first.
  const Case cases[] = {
      {"English", -1, "Your highscore\n0 points", "Collect points and beat your record in Challenges mode"},
      {"Russian", 250, "Твой рекорд\n250 очков", "Набирай очки и побей свой рекорд в режиме Испытания"},
  };
  for (const Case& c : cases) {
    prefs().setString("GameLanguage", c.language);
    if (c.stored >= 0) prefs().setInt("Highscore", c.stored);
    open("Menu");
    tap("Highscores Button");
    EXPECT_EQ(textOf("Highscore Text"), c.best);
    EXPECT_EQ(textOf("Some Text"), c.other);
    tap("Exit From Highscores");
    EXPECT_FALSE(object("Highscore Window").activeSelf());
    EXPECT_TRUE(shown("Play Button"));
  }
}

TEST_F(Settings, ShopWindowOpensAndCloses) {
  open("Menu");
  tap("Heroes Button");
  EXPECT_TRUE(object("Shop Window").activeSelf());
  EXPECT_FALSE(shown("Play Button"));
  EXPECT_FALSE(object("Credits Label").activeSelf());
  tap("X");
  EXPECT_FALSE(object("Shop Window").activeSelf());
  EXPECT_TRUE(shown("Play Button"));
  EXPECT_TRUE(object("Credits Label").activeSelf());
}

// Escape and the back button close the innermost window, go back from the map, or quit.
TEST_F(Settings, EscapeClosesWhatIsOpen) {
  open("Menu");
  tap("Guide Button");
  escape();
  EXPECT_FALSE(object("Guide Window").activeSelf());
  tap("Settings Button");
  tap("Reset Button");
  // Closing the question by Escape does what "No" does: it goes to the main page, skipping the
  // settings.
  escape();
  EXPECT_FALSE(shown("Yes Reset Button"));
  EXPECT_TRUE(shown("Play Button"));
  tap("Play Button");
  escape();
  EXPECT_TRUE(shown("Play Button"));
  // Each Escape so far had something to close or a page to leave; only the next one, on the main
  // page, asks to quit.
  EXPECT_FALSE(game().quitRequested());
  escape();
  EXPECT_TRUE(game().quitRequested());
}

}  // namespace
}  // namespace eg::test
