// The menu's first start from an empty store, the language choice and the opening page.
#include "menu_fixture.h"

#include "menus/page_of_menu_selection.h"
#include "menus/sound_button.h"
#include "menus/state/page_of_menu_selection.h"
#include "menus/state/sound_button.h"

namespace eg::test {
namespace {

using FirstStart = MenuGame;

// With an empty store the menu fills in its defaults within the first frames and opens on the
// settings page instead of the main one.
TEST_F(FirstStart, WritesEveryKeyAndAsksForTheLanguage) {
  open("Menu");
  EXPECT_EQ(prefs().getString("GameLanguage"), "English");
  EXPECT_EQ(prefs().getInt("NewSession"), 1);
  EXPECT_EQ(prefs().getInt("NewChallenge"), 1);
  // A stored 0 has to be told from a missing key, so presence is checked apart from the value.
  EXPECT_TRUE(prefs().hasKey("Progress"));
  EXPECT_EQ(prefs().getInt("Progress"), 0);
  EXPECT_TRUE(prefs().hasKey("Credits"));
  EXPECT_EQ(prefs().getInt("Credits"), 0);
  EXPECT_TRUE(prefs().hasKey("Character_1"));
  EXPECT_EQ(prefs().getString("Selected"), "Character_1");
  EXPECT_FALSE(prefs().hasKey("soundOn"));
  EXPECT_EQ(state::SoundButton::soundOn, 0);
  // The seven are the language, the two session flags, progress, credits, the first character and
  // the selection. An extra key written at the start fails here, and soundOn must not be among
  // them.
  EXPECT_EQ(prefs().values().size(), 7u) << prefs().toJson().dump();

  // The settings page: flags, prompt and reset button; the main buttons switched off.
  EXPECT_FALSE(object("Main Menu Buttons").activeSelf());
  EXPECT_TRUE(shown("English Flag"));
  EXPECT_TRUE(shown("Russian Flag"));
  EXPECT_TRUE(shown("Reset Button"));
  EXPECT_TRUE(shown("Language Message"));
  EXPECT_EQ(textOf("Credits Label"), "0");
}

TEST_F(FirstStart, EnglishFlagBringsBackTheMainPage) {
  open("Menu");
  tap("English Flag");
  EXPECT_TRUE(shown("Play Button"));
  EXPECT_FALSE(object("Flags").activeSelf());
  EXPECT_FALSE(object("Language Message").activeSelf());
  // Groups are put away in two ways: the flags are switched off, while the reset button is moved
  // back to depth 10. Depth 0 is the place of a group in use.
  EXPECT_FLOAT_EQ(depth("Reset Button"), 10);
  EXPECT_EQ(prefs().getString("GameLanguage"), "English");
  EXPECT_EQ(spriteOf("Play Button"), "menu_play@English");
}

// English was already stored when the menu started, so leaving without touching a flag still ends
// with a language chosen.
TEST_F(FirstStart, LeavingTheSettingsKeepsEnglish) {
  open("Menu");
  tap("Exit From Settings");
  EXPECT_TRUE(shown("Play Button"));
  EXPECT_FALSE(shown("Reset Button"));
  EXPECT_EQ(prefs().getString("GameLanguage"), "English");
}

TEST_F(FirstStart, PlayOpensTheMapWithOnlyTheIntroOpen) {
  open("Menu");
  tap("English Flag");
  tap("Play Button");
  EXPECT_EQ(prefs().getInt("NewSession"), 1);
  EXPECT_EQ(prefs().getInt("NewChallenge"), 1);
  EXPECT_TRUE(object("Level Map Canvas").activeSelf());
  EXPECT_FALSE(object("Main Menu Canvas").activeSelf());
  // The main buttons are moved back as well as hidden with their canvas, so coming back has to
  // undo both.
  EXPECT_FLOAT_EQ(depth("Main Menu Buttons"), 10);
  EXPECT_TRUE(shown("One Button"));
  EXPECT_TRUE(shown("Back Button"));
  // With progress 0 only the intro entry is open; the level entries show their locked pictures.
  EXPECT_EQ(spriteOf("Two Button"), "menu_level_1_locked");
  EXPECT_EQ(spriteOf("Final Button"), "menu_final_locked");
}

// The start only fills in missing keys, so the zeros survive the opening. The play button writes 1
// over whatever is there.
TEST_F(FirstStart, PlayRewritesTheSessionFlagsEveryTime) {
  prefs().setString("GameLanguage", "English");
  prefs().setInt("NewSession", 0);
  prefs().setInt("NewChallenge", 0);
  open("Menu");
  EXPECT_EQ(prefs().getInt("NewSession"), 0) << "present keys are kept on the first frame";
  tap("Play Button");
  EXPECT_EQ(prefs().getInt("NewSession"), 1);
  EXPECT_EQ(prefs().getInt("NewChallenge"), 1);
}

TEST_F(FirstStart, AStoredLanguageOpensTheMainPageInIt) {
  prefs().setString("GameLanguage", "Russian");
  open("Menu");
  EXPECT_TRUE(shown("Play Button"));
  EXPECT_FALSE(object("Flags").activeSelf());
  EXPECT_FALSE(object("Language Message").activeSelf());
  EXPECT_EQ(spriteOf("Play Button"), "menu_play@Russian");
  EXPECT_EQ(spriteOf("Heroes Button"), "menu_heroes@Russian");
  // The map is still closed at this point, yet its title is already translated, so opening it
  // later needs no further language pass.
  EXPECT_EQ(spriteOf("Map Title"), "menu_map_title@Russian") << "hidden groups stay findable";
}

TEST_F(FirstStart, AfterAVisitTheMenuOpensOnTheMap) {
  prefs().setString("GameLanguage", "English");
  // This flag lives in memory and is separate from the stored "NewSession" key. It must be set
  // before the scene loads, since the menu picks its opening page at the start.
  state::PageOfMenuSelection::isNewSession = false;
  open("Menu");
  EXPECT_TRUE(object("Level Map Canvas").activeSelf());
  EXPECT_FALSE(object("Main Menu Canvas").activeSelf());
  EXPECT_FLOAT_EQ(depth("Level Map Buttons"), 0);
  EXPECT_FLOAT_EQ(depth("Main Menu Buttons"), 10);
  // The back button leads to the main page even though this visit never showed it before.
  tap("Back Button");
  EXPECT_TRUE(shown("Play Button"));
  EXPECT_FALSE(shown("One Button"));
}

}  // namespace
}  // namespace eg::test
