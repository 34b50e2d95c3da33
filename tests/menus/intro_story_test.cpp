// The intro: pages, arrows, the animation stages and the way to the map.
#include "menu_fixture.h"

#include "menus/buttons.h"
#include "menus/intro_controller.h"
#include "menus/page_of_menu_selection.h"
#include "menus/sound_button.h"
#include "menus/state/page_of_menu_selection.h"
#include "menus/state/sound_button.h"

namespace eg::test {
namespace {

// Drives the Intro scene through its on-screen arrows only. Each test opens the scene on page 1,
// taps forward or back, and reads the outcome from the controller on the main camera or from the
// scene objects.
class Intro : public MenuGame {
 protected:
  IntroController& intro() { return component<IntroController>("Main Camera"); }
  // One tap turns one page, so from a fresh scene turn(n) ends on page n + 1. The fifth tap has no
  // page left to show and ends the story.
  void turn(int pages) {
    for (int i = 0; i < pages; ++i) tap("Right Arrow");
  }
};

TEST_F(Intro, PagesShowTheirTextInTheLanguage) {
  struct Case { const char* language; int page; const char* text; };
  const Case cases[] = {
      {"English", 1, "One night, many alien spaceships flew to Earth"},
      {"English", 3, "People are desperately fighting an alien army, but too many have flown in"},
      {"Russian", 2, "Они вторглись без предупреждения и атаковали города"},
      {"Russian", 5, "Возьми под контроль инопланетный космический корабль и атакуй планету пришельцев, "
                     "чтобы ослабить их наступление"},
  };
  // All cases share one game, so the language is stored before the scene is opened again, and the
  // opening puts the controller back on page 1. Page 5 then takes four taps.
  for (const Case& c : cases) {
    prefs().setString("GameLanguage", c.language);
    open("Intro");
    turn(c.page - 1);
    EXPECT_EQ(intro().page, c.page);
    EXPECT_EQ(textOf("Window Text"), c.text) << c.language << " " << c.page;
  }
}

TEST_F(Intro, AnyOtherLanguageKeepsTheSceneText) {
  for (const char* language : {"", "Klingon"}) {
    if (*language) prefs().setString("GameLanguage", language);
    open("Intro");
    // The marker goes in after the scene has started, so only a page turn could replace it. It
    // survives two of them because a language without a table leaves the text alone.
    component<Text>("Window Text").setText("scene text");
    turn(2);
    EXPECT_EQ(textOf("Window Text"), "scene text");
  }
}

TEST_F(Intro, LeftArrowOnTheFirstPageDoesNothing) {
  prefs().setString("GameLanguage", "English");
  open("Intro");
  tap("Left Arrow");
  EXPECT_EQ(intro().page, 1);
  // The refused tap makes no click either. The count runs on from the opening of the scene: 0
  // here, 2 after two turns, 3 after the step back.
  EXPECT_EQ(clicks(), 0);
  turn(2);
  EXPECT_EQ(clicks(), 2);
  tap("Left Arrow");
  EXPECT_EQ(intro().page, 2);
  EXPECT_EQ(clicks(), 3);
}

// The stage follows the furthest page reached, not the current one: page 2 gives 1, page 4 gives
// 2, page 5 gives 3, and going back to page 3 keeps 3. Without that the hero would lose the rifle
// again when the player leafs back.
TEST_F(Intro, AnimationStagesOnlyGrow) {
  prefs().setString("GameLanguage", "English");
  open("Intro");
  const float start = object("UFO 0").position().y;
  game().frames(30);
  EXPECT_FLOAT_EQ(object("UFO 0").position().y, start) << "the ships wait for page 2";
  turn(1);
  EXPECT_EQ(intro().animSteps, 1);
  game().frames(30);
  EXPECT_LT(object("UFO 0").position().y, start);
  EXPECT_GT(component<AudioSource>("UFO 0").volume, 0);
  turn(2);
  EXPECT_EQ(intro().animSteps, 2);
  // The lying hero is hidden through its renderer while the standing one is switched on as an
  // object, hence the two kinds of check.
  EXPECT_FALSE(component<SpriteRenderer>("Hero Lying").visible);
  EXPECT_TRUE(object("Hero Standing").activeSelf());
  turn(1);
  EXPECT_EQ(intro().animSteps, 3);
  EXPECT_FALSE(object("Hero Standing").activeSelf());
  EXPECT_FALSE(component<SpriteRenderer>("Rifle").visible);
  EXPECT_TRUE(object("Hero Armed").activeSelf());
  tap("Left Arrow");
  tap("Left Arrow");
  EXPECT_EQ(intro().page, 3);
  EXPECT_EQ(intro().animSteps, 3);
  EXPECT_TRUE(object("Hero Armed").activeSelf());
}

TEST_F(Intro, TheHumSwellsToFullVolumeInAboutThreeSeconds) {
  prefs().setString("GameLanguage", "English");
  open("Intro");
  turn(1);
  game().frames(60);
  const float after1s = component<AudioSource>("UFO 0").volume;
  EXPECT_NEAR(after1s, 0.3f, 0.05f);
  // At about 0.3 a second the volume would reach 1.2 after these four seconds in all, so the exact
  // 1 also checks the cap.
  game().frames(180);
  EXPECT_FLOAT_EQ(component<AudioSource>("UFO 0").volume, 1.0f);
}

TEST_F(Intro, MutedSoundKeepsTheMasterVolumeAtZero) {
  // Here 1 means muted, whatever the name suggests. It has to be set after SetUp, which resets the
  // shared state.
  state::SoundButton::soundOn = 1;
  open("Intro");
  EXPECT_FLOAT_EQ(game().audio().masterVolume(), 0);
}

TEST_F(Intro, TheEndUnlocksLevelOneOnlyFromLowProgress) {
  struct Case { int before; bool stored; int after; };
  // The first case has no stored key at all, so its 0 is only a filler. Progress is raised to 2
  // but never lowered: 7 stays 7.
  for (const Case& c : {Case{0, false, 2}, Case{0, true, 2}, Case{1, true, 2}, Case{2, true, 2}, Case{7, true, 7}}) {
    if (c.stored) prefs().setInt("Progress", c.before);
    else prefs().deleteKey("Progress");
    prefs().setString("GameLanguage", "English");
    open("Intro");
    turn(5);
    EXPECT_EQ(prefs().getInt("Progress"), c.after) << c.before;
    EXPECT_FALSE(object("Small Window").activeSelf());
    EXPECT_EQ(textOf("Window Text"), "");
    EXPECT_TRUE(intro().done);
    // Past the last page the counter is set to 25 rather than 6, a value no real page has.
    EXPECT_EQ(intro().page, 25);
  }
}

TEST_F(Intro, TheMenuLoadsHalfASecondAfterTheLastPageOnItsMap) {
  prefs().setString("GameLanguage", "English");
  open("Intro");
  turn(5);
  EXPECT_FALSE(intro().isLoad);
  EXPECT_TRUE(state::PageOfMenuSelection::isNewSession);
  // The two runs straddle the half second: 25 frames fall short of it, 35 frames are about 0.58 s.
  // The session flag must drop together with the load, since it decides which page the menu opens
  // on.
  game().frames(25);   // about 0.42 s
  EXPECT_FALSE(intro().isLoad);
  game().frames(10);
  EXPECT_TRUE(intro().isLoad);
  EXPECT_FALSE(state::PageOfMenuSelection::isNewSession);
  ASSERT_TRUE(runUntilScene("Menu"));
  game().frames(2);
  EXPECT_TRUE(shown("Two Button"));
  // The ending stored progress 2, which opens level 1 and leaves level 2 locked.
  EXPECT_FALSE(component<Buttons>("Two Button").locked);
  EXPECT_TRUE(component<Buttons>("Three Button").locked);
}

}  // namespace
}  // namespace eg::test
