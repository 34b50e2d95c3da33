// The sound switch, the guide windows' next and OK buttons, the guide markers, StartTime and
// the developer's progress button.
#include <gtest/gtest.h>

#include "menus/add_progress.h"
#include "menus/faq_position.h"
#include "menus/next_button.h"
#include "menus/ok_button.h"
#include "menus/sound_button.h"
#include "menus/state/sound_button.h"
#include "menus/windows_fixture.h"
#include "platform/audio/audio.h"
#include "platform/services/settings.h"

namespace eg::test {
namespace {

class SoundButtonTest : public WindowsTest {
 protected:
  // The four looks are assigned before startNewObjects, so the component already has them when it
  // starts. The tests read the sprite straight after this call, with no frame in between, and a
  // stored preference must therefore be written before it.
  SoundButton& button() {
    GameObject& o = scene().newObject("Sound Button", nullptr);
    sr = static_cast<SpriteRenderer*>(&scene().newComponent(o, "SpriteRenderer"));
    auto* b = static_cast<SoundButton*>(&scene().newComponent(o, "SoundButton"));
    b->buttonSoundOn = sprite("button_sound_on");
    b->buttonPressedSoundOn = sprite("button_sound_on_pressed");
    b->buttonSoundOff = sprite("button_sound_off");
    b->buttonPressedSoundOff = sprite("button_sound_off_pressed");
    scene().startNewObjects(o);
    return *b;
  }
  void tap(SoundButton& b) { b.onPress(); b.onTap(); b.onRelease(); }
  // Points at the renderer of the button made last; null until button() has run.
  SpriteRenderer* sr = nullptr;
};

// The stored value reads backwards: 0 is sound on with master volume 1, and 1 is muted with volume
// 0. The taps below go 0, 1, 0.
TEST_F(SoundButtonTest, MissingKeyMeansSoundOnAndEachTapTogglesAndStores) {
  SoundButton& b = button();
  EXPECT_EQ(state::SoundButton::soundOn, 0);
  EXPECT_EQ(sr->sprite, b.buttonSoundOn);
  EXPECT_EQ(game().audio().masterVolume(), 1);
  b.onPress();
  EXPECT_EQ(sr->sprite, b.buttonPressedSoundOn);
  // State, preference and volume change with the tap itself; the sprite is compared again only
  // after the release.
  b.onTap();
  EXPECT_EQ(state::SoundButton::soundOn, 1);
  EXPECT_EQ(prefs().getInt("soundOn"), 1);
  EXPECT_EQ(game().audio().masterVolume(), 0);
  b.onRelease();
  EXPECT_EQ(sr->sprite, b.buttonSoundOff) << "the new state's look once the finger lifts";
  b.onPress();
  EXPECT_EQ(sr->sprite, b.buttonPressedSoundOff);
  b.onTap();
  b.onRelease();
  EXPECT_EQ(prefs().getInt("soundOn"), 0);
  // Switching the sound back on must leave a stored 0, not remove the key.
  EXPECT_TRUE(prefs().hasKey("soundOn"));
  EXPECT_EQ(sr->sprite, b.buttonSoundOn);
  EXPECT_EQ(game().audio().masterVolume(), 1);
}

TEST_F(SoundButtonTest, AStoredMuteIsReadOnCreation) {
  prefs().setInt("soundOn", 1);
  SoundButton& b = button();
  EXPECT_EQ(state::SoundButton::soundOn, 1);
  EXPECT_EQ(sr->sprite, b.buttonSoundOff);
  EXPECT_EQ(game().audio().masterVolume(), 0);
}

// Builds next buttons for hand-made guide pages. Behaviours are called directly, so no finger
// input or camera is involved.
class GuideTest : public WindowsTest {
 protected:
  // The button is a child of the page it closes, so it disappears together with that page.
  NextButton& next(GameObject* current, GameObject* following) {
    GameObject& o = scene().newObject("Next Button", current);
    sr = static_cast<SpriteRenderer*>(&scene().newComponent(o, "SpriteRenderer"));
    auto* b = static_cast<NextButton*>(&scene().newComponent(o, "NextButton"));
    b->currentWindow = current;
    b->nextWindow = following;
    // These are the names without a language; the component has to reach the "@Russian" or
    // "@English" variants from them.
    b->buttonLook = sprite("button_next");
    b->buttonPressedLook = sprite("button_next_pressed");
    scene().startNewObjects(o);
    return *b;
  }
  SpriteRenderer* sr = nullptr;
};

TEST_F(GuideTest, NextButtonLooksFollowTheLanguageAndMissingKeyMeansEnglish) {
  struct Case { const char* language; bool set; const char* rest; const char* pressed; };
  const Case cases[] = {{"Russian", true, "button_next@Russian", "button_next_pressed@Russian"},
                        {"English", true, "button_next@English", "button_next_pressed@English"},
                        {"Klingon", true, "button_next@English", "button_next_pressed@English"},
                        {"", false, "button_next@English", "button_next_pressed@English"}};
  for (const auto& c : cases) {
    // Prefs last through the whole loop, so the last case has to delete the key, or it would still
    // read "Klingon" from the case before.
    if (c.set) prefs().setString("GameLanguage", c.language);
    else prefs().deleteKey("GameLanguage");
    GameObject& page = scene().createObject("Page 1");
    NextButton& b = next(&page, nullptr);
    game().frame();
    EXPECT_EQ(sr->sprite, sprite(c.rest)) << c.language;
    b.onPress();
    EXPECT_EQ(sr->sprite, sprite(c.pressed)) << c.language;
    b.onRelease();
    EXPECT_EQ(sr->sprite, sprite(c.rest)) << c.language;
  }
}

// The guide opens with time frozen. Turning the page must keep the scale at 0, and only the OK
// button sets it back to 1.
TEST_F(GuideTest, NextOpensThePageAfterAndOkClosesTheWindowAndLetsTimeRun) {
  GameObject& guide = scene().createObject("Guide");
  GameObject& page1 = scene().createObject("Page 1", &guide);
  GameObject& page2 = scene().createObject("Page 2", &guide);
  page2.setActive(false);
  NextButton& n = next(&page1, &page2);
  GameObject& okObj = scene().newObject("Ok Button", &page2);
  auto* okSr = static_cast<SpriteRenderer*>(&scene().newComponent(okObj, "SpriteRenderer"));
  auto* ok = static_cast<OkButton*>(&scene().newComponent(okObj, "OkButton"));
  // The window is the guide's root, not page 2, so one tap on OK hides both pages.
  ok->window = &guide;
  ok->button = sprite("button_ok");
  ok->buttonPressed = sprite("button_ok_pressed");
  scene().startNewObjects(okObj);
  game().time().setTimeScale(0);
  game().frame();
  n.onPress();
  n.onTap();
  EXPECT_FALSE(page1.activeSelf());
  EXPECT_TRUE(page2.activeSelf());
  EXPECT_EQ(game().time().timeScale(), 0);
  game().frame();   // the OK button's first frame
  ok->onPress();
  EXPECT_EQ(okSr->sprite, ok->buttonPressed);
  ok->onTap();
  // The release arrives after the tap has already switched the guide off. The look must still go
  // back to rest, or the pressed sprite would remain for the next opening.
  ok->onRelease();
  EXPECT_EQ(okSr->sprite, ok->button);
  EXPECT_FALSE(guide.activeSelf());
  EXPECT_EQ(game().time().timeScale(), 1);
}

TEST_F(WindowsTest, GuideMarkersLineUpWithTheirControlButtons) {
  struct Case { const char* marker; const char* button; };
  const Case cases[] = {{"Left", "Left Button"}, {"Right", "Right Button"}, {"Up", "Up Button"},
                        {"Fire", "Fire Button"}, {"FireUp", "Fire Up Button"}};
  // The buttons stand at x = -7, -4, -1, 2 and 5, so a marker that followed the wrong button would
  // miss its expected place.
  float x = -7;
  for (const auto& c : cases) {
    GameObject& b = scene().createObject(c.button);
    b.setLocalPosition({x, -3.9f, 0});
    GameObject& m = scene().createObject(c.marker);
    // The marker takes x from its button and keeps its own y. Its z goes from 2 to 0, so "Left"
    // ends at (-7, -3, 0).
    m.setLocalPosition({0, -3.0f, 2});
    m.addComponent("FAQPosition");
    game().frame();
    EXPECT_EQ(m.position(), Vec3(x, -3.0f, 0)) << c.marker;
    x += 3;
  }
  // A name with no matching button leaves the object where it was, z included.
  GameObject& other = scene().createObject("Jump");
  other.setLocalPosition({1, 2, 3});
  other.addComponent("FAQPosition");
  game().frame();
  EXPECT_EQ(other.position(), Vec3(1, 2, 3));
}

TEST_F(WindowsTest, StartTimeRunsTheGameEachTimeItIsSwitchedOn) {
  GameObject& o = scene().createObject("Menu Canvas");
  o.setActive(false);
  // Added while the object is off, so the first switch-on below is what sets time running.
  o.addComponent("StartTime");
  game().time().setTimeScale(0);
  o.setActive(true);
  EXPECT_EQ(game().time().timeScale(), 1);
  o.setActive(false);
  game().time().setTimeScale(0);
  o.setActive(true);
  EXPECT_EQ(game().time().timeScale(), 1);
}

TEST_F(WindowsTest, AddProgressUnlocksTheMapAndShowsOnlyInDeveloperMode) {
  for (bool dev : {false, true}) {
    // Must be set before the component is added: the object's active state is checked right after
    // that, without a frame.
    game().settings().developerMode = dev;
    GameObject& o = scene().createObject("Add Progress Button");
    auto* b = static_cast<AddProgress*>(o.addComponent("AddProgress"));
    EXPECT_EQ(o.activeSelf(), dev);
    prefs().setInt("Progress", 12);
    // Called directly, so it also works in the first pass, where the object is switched off. Each
    // pass starts from 12 again and ends at 11.
    b->onTap();
    EXPECT_EQ(prefs().getInt("Progress"), 11);
  }
}

}  // namespace
}  // namespace eg::test
