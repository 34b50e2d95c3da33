// A virtual game controller (SDL attaches one without hardware): the focus ring in the menu and
// the windows, and the hero played with the pad.
#include <SDL.h>

#include "menu_fixture.h"

#include "core/character.h"
#include "menus/focus_ring.h"

namespace eg::test {
namespace {

// Button numbers of SDL's mapping for virtual game controllers.
constexpr int kA = 0, kB = 1, kX = 2, kDpadUp = 11, kDpadDown = 12, kDpadLeft = 13, kDpadRight = 14;

class Gamepad : public MenuGame {
 protected:
  void SetUp() override {
    MenuGame::SetUp();
    prefs().setString("GameLanguage", "English");
    prefs().setInt("Progress", 3);
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    stick_ = SDL_JoystickOpen(index_);
    ASSERT_NE(stick_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    MenuGame::TearDown();
    if (stick_) SDL_JoystickClose(stick_);
    SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  void hold(int button, bool down) {
    SDL_JoystickSetVirtualButton(stick_, button, down ? 1 : 0);
    game().frame();
  }
  void push(int button) {
    hold(button, true);
    hold(button, false);
  }
  GameObject* focused() { return component<FocusRing>("Focus Ring").focused(); }
  std::string focusedName() { return focused() ? focused()->name() : "(none)"; }

  int index_ = -1;
  SDL_Joystick* stick_ = nullptr;
};

TEST_F(Gamepad, TheRingWalksTheMenuAndATapsWhatItRings) {
  open("Menu");
  ASSERT_EQ(game().input().padCount(), 1);
  EXPECT_FALSE(probe().visible("Focus Ring")) << "no ring until the pad is used";
  push(kDpadDown);
  ASSERT_NE(focused(), nullptr);
  EXPECT_TRUE(probe().visible("Focus Ring"));
  // Up from the bottom row reaches the big play button.
  for (int i = 0; i < 3 && focusedName() != "Play Button"; ++i) push(kDpadUp);
  ASSERT_EQ(focusedName(), "Play Button");
  EXPECT_NEAR(object("Focus Ring").position().x, object("Play Button").position().x, 1e-4);
  push(kA);
  EXPECT_TRUE(shown("Two Button")) << "the level map opened";
  push(kDpadRight);
  ASSERT_NE(focused(), nullptr);
  EXPECT_TRUE(shown(focusedName())) << "only buttons of the open page";
  // B is the back key.
  push(kB);
  EXPECT_TRUE(shown("Play Button"));
  // A finger brings the touch world back: the ring steps aside.
  tap("Heroes Button");
  EXPECT_FALSE(probe().visible("Focus Ring"));
}

TEST_F(Gamepad, WindowsTakeTheRingAndThePadPlaysTheHero) {
  open("Level_1");
  push(kDpadDown);   // the start window is up: the ring finds its OK
  ASSERT_EQ(focusedName(), "Ok Button");
  push(kA);
  EXPECT_FALSE(object("Start Window").activeSelf());
  EXPECT_FLOAT_EQ(game().time().timeScale(), 1);
  EXPECT_FALSE(probe().visible("Focus Ring")) << "while the game runs the pad plays";
  EXPECT_FALSE(probe().visible("Control/Left Button")) << "the touch controls step aside for the pad";
  const float x = object("Player").position().x;
  hold(kDpadRight, true);
  game().frames(30);
  hold(kDpadRight, false);
  EXPECT_GT(object("Player").position().x, x + 0.5f);
  const int bullets = Character::bullets;
  hold(kX, true);
  game().frames(40);
  hold(kX, false);
  EXPECT_LT(int(Character::bullets), bullets) << "X fires forward";
  push(kB);   // the back key pauses
  EXPECT_TRUE(shown("Resume Button"));
  push(kDpadLeft);
  ASSERT_NE(focused(), nullptr);
  EXPECT_TRUE(shown(focusedName()));
  tap("Resume Button");   // a finger: the touch controls come back
  EXPECT_TRUE(probe().visible("Control/Left Button"));
}

}  // namespace
}  // namespace eg::test
