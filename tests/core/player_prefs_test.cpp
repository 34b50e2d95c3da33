// The player's settings through the real game: each stored value changes what it should in
// Level 1, and a bad stored value resets that key alone.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <variant>

#include "core/class_wide.h"
#include "core/key_bindings.h"
#include "core/player_prefs.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"
#include "platform/store/prefs.h"
#include "support/headless_test.h"

namespace eg::test {
namespace {

// Every case goes through play(), or start() and a scene load, so that a setting takes the way it
// takes in the game: from the store into a freshly loaded scene. The helpers then measure the
// result from outside, in pixels, distance run, lives lost or vignette strength.
class PlayerPrefs : public HeadlessTest {
 protected:
  PlayerPrefs() : HeadlessTest("player-prefs") {}

  // Level 1 as the map enters it, past its start window, with the stored values given.
  void play(const std::function<void(Prefs&)>& store) {
    start();
    // The values must be stored between start(), which provides the store, and loadScene, so that
    // the level finds them when it loads.
    store(game().prefs());
    // Lives and bullets are shared state outside the scene, so they are set by hand to a known
    // 100.
    state::Character::lives = 100;
    state::Character::bullets = 100;
    ASSERT_TRUE(game().loadScene("Level_1"));
    game().frames(2);
    // The start window has to be up before it can be tapped, hence the two frames before the tap;
    // the two after let the level react.
    probe().tap("Start Window/Ok Button");
    game().frames(2);
  }
  GameObject& hero() { return probe().object("Player"); }
  float onScreenWidth(const std::string& name) {
    GameObject& o = probe().object(name);
    const Vec3 p = o.position();
    // Half the picture's width in world units: it is 1.6 wide at scale 1. The absolute value keeps
    // the width positive for a mirrored object.
    const float half = 0.8f * std::fabs(o.lossyScale().x);
    return probe().screenAt({p.x + half, p.y, 0}).x - probe().screenAt({p.x - half, p.y, 0}).x;
  }
  // Feeds a raw key event by scancode, so that it passes through the bindings. Setting a Key
  // directly would bypass what these tests are about.
  void physicalKey(int scancode, bool down) {
    game().input().inject({down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, scancode, {}});
  }
  // How far the hero runs in half a second with that key held.
  float runWith(int scancode) {
    // The result is signed: a run to the left is negative, which is why the checks ask for less
    // than -0.5.
    const float x0 = hero().position().x;
    physicalKey(scancode, true);
    game().frames(30);
    physicalKey(scancode, false);
    game().frames(2);
    return hero().position().x - x0;
  }
  // Lives lost to two soldiers' bullets.
  int livesLostToTwoShots() {
    const int before = state::Character::lives;
    for (int i = 0; i < 2; ++i) {
      // The bullet is cloned on the hero himself and hits without any flight. Three frames after
      // each let the hit count before the next.
      scene().clone(templ("bullet_alien"), hero().position(), 180);
      game().frames(3);
    }
    return before - state::Character::lives;
  }
  // The peak without any settings. The baseline run at the start of the test fills it in, and the
  // ReduceFlashing case divides it, so that run must come first.
  float basePeak_ = 0;
  float vignettePeak() {
    auto& image = probe().component<Image>("Level Canvas/Damage Image");
    scene().clone(templ("bullet_alien"), hero().position(), 180);
    float peak = 0;
    // The vignette starts to fade within the frame of the hit, so the strongest value is collected
    // frame by frame; a single later reading would be too low.
    for (int i = 0; i < 6; ++i) {
      game().frame();
      peak = std::max(peak, image.color.a);
    }
    return peak;
  }
};

TEST_F(PlayerPrefs, EachSettingChangesTheGame) {
  // The check runs after play() has loaded the level with the value stored. The variant keeps the
  // value's type, which matters to the store as much as the number.
  struct Case {
    const char* key;
    Prefs::Value value;
    const char* what;
    std::function<void()> check;
  };
  const Case cases[] = {
      {"ControlsScale", 1.5f, "the fire button is half as large again", [this] {
         // 1.5 * 1.6 units * 108 pixels a unit = 259.2 pixels, against 172.8 in the baseline.
         EXPECT_NEAR(onScreenWidth("Control/Fire Button"), 1.5f * 1.6f * 108, 2); }},
      {"ControlsScale", 9.0f, "a size past the range is read as 150 %", [this] {
         EXPECT_NEAR(onScreenWidth("Control/Fire Button"), 1.5f * 1.6f * 108, 2); }},
      {"ControlsScale", 0.75f, "small buttons keep a touch area of about 9 mm, larger than the picture", [this] {
         GameObject& fire = probe().object("Control/Fire Button");
         // The collider's radius is in the button's own units, so it is multiplied by the button's
         // scale to compare it with the picture.
         const float touch = probe().component<CircleCollider>("Control/Fire Button").radius * fire.lossyScale().x;
         EXPECT_NEAR(onScreenWidth("Control/Fire Button"), 0.75f * 1.6f * 108, 2);
         // At 75 % the picture's half-width is 0.8 * 0.75 = 0.6, so the touch radius must exceed
         // 0.66.
         EXPECT_GT(touch, 0.8f * 0.75f * 1.1f);
         // One unit is 108 of 1080 pixels, or 6.2 mm on that screen. A radius of 4.5 mm, 9 mm
         // across, therefore needs about 0.73 units.
         EXPECT_GE(touch * 108 * 62 / 1080, 4.5f - 0.01f); }},   // mm of a 62 mm tall phone screen
      {"ControlsOpacity", 0.5f, "the buttons are half transparent", [this] {
         EXPECT_FLOAT_EQ(probe().alphaOf("Control/Fire Button"), 0.5f); }},
      {"LeftHanded", 1, "the movement buttons are on the right, fire on the left", [this] {
         EXPECT_GT(probe().object("Control/Left Button").position().x, 0);
         // The pair moves over without being mirrored: the right button is still to the right of
         // the left one.
         EXPECT_GT(probe().object("Control/Right Button").position().x,
                   probe().object("Control/Left Button").position().x);
         EXPECT_LT(probe().object("Control/Fire Button").position().x, 0);
         EXPECT_LT(probe().object("Control/Up Button").position().x, 0); }},
      {"KeyBindings", std::string(R"({"left": {"keys": ["Q"], "pad": ["LB"]}})"), "Q runs left, A no longer",
       [this] {
         EXPECT_LT(runWith(SDL_SCANCODE_Q), -0.5f);
         EXPECT_NEAR(runWith(SDL_SCANCODE_A), 0, 0.05f);
         // A binding changes which physical input yields the action's Key, not the Key itself:
         // running left remains Key::A, now reached by LB, and the old pad button yields
         // Key::Count, meaning none.
         EXPECT_EQ(game().input().keyOfPad(PadButton::LeftShoulder), Key::A);
         EXPECT_EQ(game().input().keyOfPad(PadButton::Left), Key::Count);
         // The pause menu and the controls guide show what is bound.
         EXPECT_NE(probe().textOf("Level Menu/Buttons/Bound Keys Left").find("Q  ·  LB"), std::string::npos);
         probe().object("Guide 1").setActive(true);
         EXPECT_EQ(probe().textOf("Guide 1/Page 1/Left/Keys"), "Q · LB");
         // Actions that the stored text does not mention keep their default bindings.
         EXPECT_EQ(probe().textOf("Guide 1/Page 1/Up/Keys"), "Space · A"); }},
      {"Assist", 1, "a soldier's shot costs half a life, the bullets never drop", [this] {
         // Two shots cost one life here and two in the baseline; a single shot would not show the
         // half.
         EXPECT_EQ(livesLostToTwoShots(), 1);
         game().input().setKey(Key::Keypad0, true);
         game().frames(40);
         EXPECT_EQ(int(state::Character::bullets), 100); }},
      {"ReduceFlashing", 1, "the damage vignette peaks at a third", [this] {
         EXPECT_NEAR(vignettePeak(), basePeak_ / 3, 0.002f); }},
      {"Rumble", 0, "a hit asks the pads for no rumble", [this] {
         livesLostToTwoShots();
         EXPECT_EQ(game().input().rumbles(), 0); }},
  };
  // Without the settings, the same checks see today's game.
  play([](Prefs&) {});
  EXPECT_NEAR(onScreenWidth("Control/Fire Button"), 1.6f * 108, 2);
  EXPECT_LT(probe().object("Control/Left Button").position().x, 0);
  EXPECT_LT(runWith(SDL_SCANCODE_A), -0.5f);
  EXPECT_EQ(livesLostToTwoShots(), 2);
  EXPECT_GT(game().input().rumbles(), 0);
  basePeak_ = vignettePeak();
  EXPECT_NEAR(basePeak_, 0.3f, 0.02f);   // set at the hit, the fade has begun by the frame's end

  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + ": " + c.what);
    // The shared state outlives a game, so it is reset before each case; otherwise one case's
    // leftovers would reach the next.
    resetSharedState();
    play([&](Prefs& p) {
      // The setter follows the type held by the variant, so that an int is stored as an int and a
      // float as a float.
      if (auto* i = std::get_if<int>(&c.value)) p.setInt(c.key, *i);
      else if (auto* f = std::get_if<float>(&c.value)) p.setFloat(c.key, *f);
      else p.setString(c.key, std::get<std::string>(c.value));
    });
    c.check();
  }
}

// There are two kinds of bad value. One of an unusable type is erased and the setting reads its
// default: "loud" gives 70. One that is merely out of range stays stored and reads as the nearest
// limit: 250 gives 100, and -3 gives 0. An int is accepted for the opacity, but a float for a
// volume is not.
TEST_F(PlayerPrefs, ABadStoredValueResetsThatKeyAlone) {
  struct Case {
    const char* key;
    Prefs::Value value;
    bool kept;       // whether the store keeps it
    // Unused for KeyBindings, which is not a number; those cases look at the key map instead.
    float reads;     // what a number setting reads as
  };
  const Case cases[] = {
      {"MusicVolume", std::string("loud"), false, 70},
      {"MusicVolume", 250, true, 100},
      {"EffectsVolume", -3, true, 0},
      {"EffectsVolume", 0.5f, false, 100},
      {"ControlsScale", std::string("big"), false, 1},
      {"ControlsScale", 0.1f, true, 0.75f},
      {"ControlsOpacity", 7, true, 1},
      {"LeftHanded", 5, true, 1},
      {"Rumble", std::string("yes"), false, 1},
      {"Assist", -1, true, 0},
      {"ReduceFlashing", 0.6f, false, 0},
      {"KeyBindings", 3, false, 0},
      {"KeyBindings", std::string("{not json"), false, 0},
      {"KeyBindings", std::string(R"({"left": {"keys": ["Nonsense Key"]}})"), false, 0},
      {"KeyBindings", std::string(R"({"left": {"keys": ["Space"]}})"), false, 0},   // jump's key too
      {"KeyBindings", std::string(R"({"fly": {"keys": ["Q"]}})"), false, 0},
      {"KeyBindings", std::string(R"({"jump": {"keys": ["Return"]}})"), false, 0},   // fixed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key));
    resetSharedState();
    start();
    Prefs& p = game().prefs();
    // Two healthy neighbours are stored beside the bad value, to show after the load that they
    // were left alone.
    p.setInt("Progress", 4);
    p.setString("GameLanguage", "Russian");
    if (auto* i = std::get_if<int>(&c.value)) p.setInt(c.key, *i);
    else if (auto* f = std::get_if<float>(&c.value)) p.setFloat(c.key, *f);
    else p.setString(c.key, std::get<std::string>(c.value));
    ASSERT_TRUE(game().loadScene("Menu"));
    game().frames(2);
    const bool bindings = std::string(c.key) == "KeyBindings";
    if (!bindings) {
      EXPECT_FLOAT_EQ(prefNumber(game(), c.key), c.reads);
    }
    EXPECT_EQ(p.hasKey(c.key), c.kept);
    EXPECT_EQ(p.getInt("Progress"), 4);
    EXPECT_EQ(p.getString("GameLanguage"), "Russian");
    if (bindings) {
      // With the bad text dropped, the default binding is in force again.
      EXPECT_EQ(game().input().keyOfScancode(SDL_SCANCODE_A), Key::A);
    }
  }
}

TEST_F(PlayerPrefs, PressToBindRefusesAKeyAnotherActionHolds) {
  start();
  ASSERT_TRUE(game().loadScene("Menu"));
  game().frames(1);
  // Jump is taken by its place in the action list, so a change of that order would break this
  // test.
  const GameAction& jump = gameActions()[2];
  // The left arrow already belongs to running left. The outcome names the holder, and the refusal
  // leaves jump's key as it was.
  const BindOutcome taken = bindKey(game(), jump, SDL_SCANCODE_LEFT);
  EXPECT_EQ(taken.result, BindResult::Taken);
  ASSERT_NE(taken.holder, nullptr);
  EXPECT_STREQ(taken.holder->id, "left");
  // Reserved differs from Taken: no action holds the key, yet it cannot be bound.
  EXPECT_EQ(bindKey(game(), jump, SDL_SCANCODE_F11).result, BindResult::Reserved);
  EXPECT_EQ(bindKey(game(), jump, SDL_SCANCODE_H).result, BindResult::Bound);
  EXPECT_EQ(keysText(game(), jump), "H");
  EXPECT_EQ(bindPad(game(), jump, PadButton::X).result, BindResult::Taken);
  EXPECT_EQ(bindPad(game(), jump, PadButton::RightShoulder).result, BindResult::Bound);
  // The stored bindings come back in the next scene; restoring the defaults brings Space back.
  ASSERT_TRUE(game().loadScene("Menu"));
  // After the reload H yields jump's Key::Space, and the physical space bar yields nothing:
  // binding a key replaces the old one instead of adding to it.
  EXPECT_EQ(game().input().keyOfScancode(SDL_SCANCODE_H), Key::Space);
  EXPECT_EQ(game().input().keyOfScancode(SDL_SCANCODE_SPACE), Key::Count);
  restoreDefaultBindings(game());
  // Restoring removes the stored entry altogether, and the texts show the defaults at once,
  // without another scene load.
  EXPECT_FALSE(game().prefs().hasKey("KeyBindings"));
  EXPECT_EQ(keysText(game(), jump), "Space");
  EXPECT_EQ(padText(game(), jump), "A");
}

}  // namespace
}  // namespace eg::test
