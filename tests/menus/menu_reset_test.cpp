// The reset of saved progress from the settings page.
#include "menu_fixture.h"

#include "menus/buttons.h"
#include "menus/page_of_menu_selection.h"
#include "menus/state/page_of_menu_selection.h"

namespace eg::test {
namespace {

// Fills the store with progress, scores, dates and owned heroes, runs the reset by the taps a
// player makes, and compares the store and the open menu with what should remain. SetUp opens no
// scene, so each test can add or delete keys first; resetNow needs the Menu scene open on its main
// page.
class Reset : public MenuGame {
 protected:
  void SetUp() override {
    MenuGame::SetUp();
    prefs().setString("GameLanguage", "Russian");
    prefs().setInt("soundOn", 1);
    prefs().setInt("NewSession", 0);
    prefs().setInt("NewChallenge", 0);
    prefs().setInt("Progress", 9);
    prefs().setInt("Highscore", 500);
    prefs().setInt("Scores_3", 40);
    prefs().setString("Date_3", "today");
    // A date goes only together with its scores: Date_3 has Scores_3 and is deleted, Date_4 has
    // none beside it and survives.
    prefs().setString("Date_4", "kept: no Scores_4");
    // A hero is owned when his key exists, whatever its value; the stored 0 does not mean "no", so
    // the checks ask hasKey.
    prefs().setInt("Character_1", 0);
    prefs().setInt("Character_2", 0);
    prefs().setInt("Character_4", 0);
    prefs().setString("Selected", "Character_4");
  }
  void resetNow() {
    tap("Settings Button");
    tap("Reset Button");
    tap("Yes Reset Button");
  }
};

TEST_F(Reset, ClearsProgressScoresHeroesAndCoins) {
  prefs().setInt("Credits", 120);
  // Both flags start false so that finding them true at the end shows the reset's work.
  state::PageOfMenuSelection::isNewSession_2 = false;
  state::PageOfMenuSelection::isNewSession_8 = false;
  open("Menu");
  EXPECT_EQ(textOf("Credits Label"), "120");
  // Progress 9 has this level open; without that, finding it locked after the reset would prove
  // nothing.
  EXPECT_FALSE(component<Buttons>("Nine Button").locked);
  resetNow();

  EXPECT_EQ(prefs().getInt("Progress"), 0);
  EXPECT_FALSE(prefs().hasKey("Highscore"));
  EXPECT_FALSE(prefs().hasKey("Scores_3"));
  EXPECT_FALSE(prefs().hasKey("Date_3"));
  EXPECT_TRUE(prefs().hasKey("Date_4"));
  EXPECT_EQ(prefs().getString("Selected"), "Character_1");
  EXPECT_EQ(prefs().getInt("Credits"), 0);
  EXPECT_EQ(textOf("Credits Label"), "0");
  EXPECT_FALSE(prefs().hasKey("Character_2"));
  EXPECT_FALSE(prefs().hasKey("Character_4"));
  // Kept.
  EXPECT_TRUE(prefs().hasKey("Character_1"));
  EXPECT_EQ(prefs().getString("GameLanguage"), "Russian");
  EXPECT_EQ(prefs().getInt("soundOn"), 1);
  EXPECT_EQ(prefs().getInt("NewSession"), 0);
  EXPECT_EQ(prefs().getInt("NewChallenge"), 0);

  // The map relocks at once, hidden as it is.
  for (const char* name : {"Two Button", "Nine Button", "Final Button"})
    EXPECT_TRUE(component<Buttons>(name).locked) << name;
  // The picture's number is one below the button's name: Nine Button shows level 8.
  EXPECT_EQ(spriteOf("Nine Button"), "menu_level_8_locked");
  EXPECT_EQ(spriteOf("Final Button"), "menu_final_locked");
  EXPECT_TRUE(state::PageOfMenuSelection::isNewSession_2);
  EXPECT_TRUE(state::PageOfMenuSelection::isNewSession_8);
  EXPECT_TRUE(shown("Play Button"));
  EXPECT_FALSE(shown("Yes Reset Button"));
  EXPECT_EQ(textOf("Question"), "");
}

TEST_F(Reset, WithoutCreditsLeavesTheKeyMissingAndTheLabelAlone) {
  open("Menu");
  prefs().deleteKey("Credits");   // the label wrote 0 on its first frame
  // 7 is a mark: had the reset refreshed the label, it would no longer read 7.
  component<Text>("Credits Label").setText("7");
  resetNow();
  EXPECT_FALSE(prefs().hasKey("Credits"));
  EXPECT_EQ(textOf("Credits Label"), "7");
  EXPECT_EQ(prefs().getString("Selected"), "Character_1");
}

TEST_F(Reset, WithoutProgressWritesNone) {
  // Removes the 9 from SetUp so that the map opens without progress; the second deletion then
  // removes what the map itself stored.
  prefs().deleteKey("Progress");
  open("Menu");
  prefs().deleteKey("Progress");   // the map wrote 0 on its first frame
  resetNow();
  EXPECT_FALSE(prefs().hasKey("Progress"));
}

}  // namespace
}  // namespace eg::test
