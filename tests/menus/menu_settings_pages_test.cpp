// The settings' further pages in the real menu: their rows change the stored settings, the keys
// page binds by a press and names the action that holds a refused key, and Escape walks back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>

#include "core/player_prefs.h"
#include "menu_fixture.h"
#include "menus/focus_ring.h"
#include "platform/render/ui.h"

namespace eg::test {
namespace {

// Taps through the further settings pages and compares the text on a row with the stored value
// and, for some rows, with the effect on the running game. openOptions stores English, opens the
// menu and ends on the Options page, so a test that needs other stored values writes them before
// it or overwrites them later. The tests of the saved game also go through a file in the game's
// data directory, and the last test moves the focus ring with keys.
class SettingsPages : public MenuGame {
 protected:
  void openOptions() {
    prefs().setString("GameLanguage", "English");
    open("Menu");
    tap("Settings Button");
    tap("More Settings Button");
  }
  // Sends raw scancodes, since the keys page binds physical keys. Press and release get a frame
  // each, so that the game sees the key down before it is up again.
  void key(int scancode) {
    game().input().inject({InputEvent::Type::KeyDown, scancode, {}});
    game().frame();
    game().input().inject({InputEvent::Type::KeyUp, scancode, {}});
    game().frame();
  }
};

TEST_F(SettingsPages, RowsChangeTheStoredSettings) {
  openOptions();
  ASSERT_TRUE(shown("Options/Size/Plus"));
  EXPECT_FALSE(shown("Flags"));
  tap("Options/Size/Plus");
  tap("Options/Size/Plus");
  // The store holds a factor and the row shows it times 100: 1.1 reads "110 %". The tolerance is
  // there because 1.1 has no exact binary form.
  EXPECT_NEAR(prefNumber(game(), "ControlsScale"), 1.1f, 1e-4);
  EXPECT_EQ(textOf("Options/Size/Value"), "110 %");
  const int clicks0 = clicks();
  tap("Options/Effects/Minus");
  EXPECT_EQ(prefs().getInt("EffectsVolume"), 95);
  EXPECT_GT(clicks(), clicks0);   // the sample
  tap("Options/Music/Minus");
  EXPECT_EQ(prefs().getInt("MusicVolume"), 65);
  tap("Options/Vibration/Switch");
  EXPECT_EQ(prefs().getInt("Rumble"), 0);
  // The switch reaches the input as well as the store, without reopening the menu.
  EXPECT_FALSE(game().input().rumbleOn());
  tap("Options/Left Handed/Switch");
  game().frames(1);
  // A positive x is the right half of the picture: the left button has changed sides. The frame
  // before lets the preview follow the switch.
  EXPECT_GT(object("Options/Controls Preview/Left Button").position().x, 0);   // the live preview
  tap("Options/Assist/Switch");
  EXPECT_EQ(prefs().getInt("Assist"), 1);
  // Escape closes the page and the first settings page is back.
  escape();
  EXPECT_FALSE(object("Options").activeInHierarchy());
  EXPECT_TRUE(shown("Flags/English Flag"));
}

TEST_F(SettingsPages, KeysPageBindsByAPressAndRefusesATakenKey) {
  openOptions();
  tap("Options/Keys Button");
  ASSERT_TRUE(shown("Key Bindings/Action 3/Key"));
  EXPECT_EQ(textOf("Key Bindings/Action 3/Key/Name"), "Space");
  tap("Key Bindings/Action 3/Key");
  // Looks for the action's name inside the message, so the rest of the wording may change.
  EXPECT_NE(textOf("Key Bindings/Message").find("JUMP"), std::string::npos);
  // The left arrow already belongs to LEFT, so it is refused: the message names that action and
  // the row keeps Space. The next attempt starts with a new tap on the row.
  key(SDL_SCANCODE_LEFT);
  EXPECT_EQ(textOf("Key Bindings/Message"), "ALREADY USED FOR LEFT");
  EXPECT_EQ(textOf("Key Bindings/Action 3/Key/Name"), "Space");
  tap("Key Bindings/Action 3/Key");
  key(SDL_SCANCODE_H);
  EXPECT_EQ(textOf("Key Bindings/Action 3/Key/Name"), "H");
  // The quotes are part of the search, so it matches a key stored as "H" and not a letter H inside
  // some other word.
  EXPECT_NE(prefs().getString("KeyBindings").find("\"H\""), std::string::npos);
  // Escape while waiting gives up, without leaving the page.
  tap("Key Bindings/Action 3/Key");
  // While a key is awaited, Escape is neither bound nor taken as "close the page"; the Escape at
  // the end of the test, with nothing awaited, does close it.
  key(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(object("Key Bindings").activeInHierarchy());
  EXPECT_EQ(textOf("Key Bindings/Action 3/Key/Name"), "H");
  // A pad button is bound the same way.
  tap("Key Bindings/Action 3/Pad");
  game().input().setPadButton(PadButton::RightShoulder, true);
  game().frame();
  game().input().setPadButton(PadButton::RightShoulder, false);
  game().frame();
  EXPECT_EQ(textOf("Key Bindings/Action 3/Pad/Name"), "RB");
  // The row's keyboard key is H by now, yet the pad button answers Space: it stands for the
  // action's default key, not for the key the player chose.
  EXPECT_EQ(game().input().keyOfPad(PadButton::RightShoulder), Key::Space);
  tap("Key Bindings/Restore Keys Button");
  EXPECT_EQ(textOf("Key Bindings/Action 3/Key/Name"), "Space");
  // Restoring deletes the stored bindings instead of writing the defaults out.
  EXPECT_FALSE(prefs().hasKey("KeyBindings"));
  escape();
  EXPECT_TRUE(object("Options").activeInHierarchy());
}

TEST_F(SettingsPages, TheResetOfProgressLeavesTheSettingsAlone) {
  prefs().setInt("Progress", 6);
  prefs().setInt("Assist", 1);
  prefs().setFloat("ControlsScale", 1.25f);
  // The assisted highscore counts as progress and goes with the reset; the Assist switch itself is
  // a setting and stays.
  prefs().setInt("AssistHighscore", 300);
  prefs().setString("GameLanguage", "English");
  open("Menu");
  tap("Settings Button");
  tap("Reset Button");
  tap("Yes Reset Button");
  EXPECT_EQ(prefs().getInt("Progress"), 0);
  EXPECT_FALSE(prefs().hasKey("AssistHighscore"));
  EXPECT_EQ(prefs().getInt("Assist"), 1);
  EXPECT_FLOAT_EQ(prefs().getFloat("ControlsScale"), 1.25f);
}

}  // namespace
}  // namespace eg::test

namespace eg::test {
namespace {

TEST_F(SettingsPages, TheSavedGameGoesToAFileAndComesBackAfterAQuestion) {
  prefs().setInt("Progress", 7);
  prefs().setInt("Credits", 40);
  openOptions();
  tap("Options/Save Choices/Export Button");
  EXPECT_EQ(textOf("Options/Save Message"), "GAME SAVED TO A FILE");
  // Moves the store away from the file, 2 and 5 against the saved 7 and 40; with equal values an
  // import could not be told from none.
  prefs().setInt("Progress", 2);
  prefs().setInt("Credits", 5);
  // Asked first: "no" keeps the current game.
  tap("Options/Save Choices/Import Button");
  ASSERT_TRUE(shown("Options/Save Confirm/Yes Import Button"));
  // The question replaces the two choices, and "No" brings them back with the store untouched.
  EXPECT_FALSE(object("Options/Save Choices").activeInHierarchy());
  tap("Options/Save Confirm/No Import Button");
  EXPECT_EQ(prefs().getInt("Progress"), 2);
  EXPECT_TRUE(object("Options/Save Choices").activeInHierarchy());
  tap("Options/Save Choices/Import Button");
  tap("Options/Save Confirm/Yes Import Button");
  game().frames(2);
  EXPECT_EQ(prefs().getInt("Progress"), 7);
  EXPECT_EQ(prefs().getInt("Credits"), 40);
}

TEST_F(SettingsPages, ADamagedSavedFileIsRefusedAndTheGameKept) {
  prefs().setInt("Progress", 3);
  openOptions();
  // Relies on a data directory that holds no saved file yet; the file appears only in the loop
  // below.
  tap("Options/Save Choices/Import Button");
  EXPECT_EQ(textOf("Options/Save Message"), "NO SAVED FILE YET");
  // In turn an object cut short, a list instead of an object, a list as a value and a number far
  // beyond an int. Each is refused before the question appears, so Progress stays 3.
  for (const char* bad : {"{\"Progress\": 11", "[1, 2]", "{\"Progress\": [11]}", "{\"Progress\": 1e40}"}) {
    SCOPED_TRACE(bad);
    {
      // The inner block closes the stream, which writes the text out before the tap reads the
      // file; trunc drops the previous row's text.
      std::ofstream f(game().dataDir() / "earthguard-save.json", std::ios::trunc);
      f << bad;
    }
    tap("Options/Save Choices/Import Button");
    EXPECT_EQ(textOf("Options/Save Message"), "THE SAVED FILE IS DAMAGED");
    EXPECT_FALSE(object("Options/Save Confirm").activeInHierarchy());
    EXPECT_EQ(prefs().getInt("Progress"), 3);
  }
}

}  // namespace
}  // namespace eg::test

namespace eg::test {
namespace {

// The keyboard reaches every row through the focus ring: arrows move it, Enter taps.
TEST_F(SettingsPages, TheKeyboardMovesTheFocusRingAndEnterTaps) {
  openOptions();
  // Unlike key() this sets the game's own Key values. The released frame makes the next call a new
  // press rather than a held key.
  auto press = [&](Key k) {
    game().input().setKey(k, true);
    game().frame();
    game().input().setKey(k, false);
    game().frame();
  };
  press(Key::D);
  auto& ring = component<FocusRing>("Focus Ring");
  // The walk below reads the focused object at each step, so a ring without focus has to end the
  // test here.
  ASSERT_NE(ring.focused(), nullptr);
  // Walk to the vibration switch and switch it off with Enter.
  for (int i = 0; i < 30 && ring.focused()->name() != "Switch"; ++i) press(i < 15 ? Key::D : Key::W);
  // Several rows have a child named "Switch", so the first walk may stop at the wrong one and this
  // one climbs until the parent is Vibration. The limits on the steps make a missing row fail at
  // the next check instead of looping for ever.
  for (int i = 0; i < 8 && ring.focused()->parent()->name() != "Vibration"; ++i) press(Key::W);
  ASSERT_EQ(ring.focused()->parent()->name(), "Vibration");
  press(Key::Enter);
  EXPECT_EQ(prefs().getInt("Rumble"), 0);
}

}  // namespace
}  // namespace eg::test
