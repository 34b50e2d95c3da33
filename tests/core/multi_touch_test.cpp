/*
 * Puts fingers on the on-screen buttons and reads what reaches the hero. A finger has an id and
 * goes down, moves and lifts at screen positions; the next frame turns these into the direction,
 * -1, 0 or 1, and the jump, fire and fire-up flags in state::Character. The tests also compare the
 * buttons' pictures with those flags. The layout tests then check where the controls stand on
 * screens of different shapes, and that a touch still finds them there.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/multi_touch.h"
#include "core/simple_button.h"
#include "ground_game.h"
#include "platform/render/render.h"

namespace eg::coretest {
namespace {

// Tells the look by comparing the shown sprite with the button's two pictures. The check first
// makes sure it is one of them; otherwise a wrong sprite would pass for a released button.
bool pressedLook(GroundGame& g, const char* name) {
  GameObject* o = g.scene().find(name);
  auto* sr = o->getComponent<SpriteRenderer>();
  auto* looks = o->getComponent<SimpleButton>();
  EXPECT_TRUE(sr->sprite == looks->button || sr->sprite == looks->buttonPressed) << name;
  return sr->sprite == looks->buttonPressed;
}

// The direction and the action are held by separate fingers and must not disturb each other:
// lifting one leaves the other's flag and picture as they were.
TEST(MultiTouch, DirectionAndActionWithTwoFingers) {
  GroundGame g;
  g.frames(1);
  g.input().fingerDown(1, g.screenOf("Left Button"));
  g.input().fingerDown(2, g.screenOf("Fire Button"));
  g.frames(1);
  EXPECT_EQ(int(state::Character::horizontalPlayer), -1);
  EXPECT_TRUE(state::Character::firePlayer);
  EXPECT_TRUE(pressedLook(g, "Left Button"));
  EXPECT_TRUE(pressedLook(g, "Fire Button"));
  EXPECT_FALSE(pressedLook(g, "Right Button"));
  // Twenty frames give the hero time to enter the run-and-fire state and spend at least one
  // bullet.
  g.frames(20);
  EXPECT_EQ(g.hero().state(), Character::kRunFire);
  EXPECT_LT(int(state::Character::bullets), 100);

  // Lifting the fire finger over its button clears only the fire flag.
  g.input().fingerUp(2, g.screenOf("Fire Button"));
  g.frames(1);
  EXPECT_FALSE(state::Character::firePlayer);
  EXPECT_EQ(int(state::Character::horizontalPlayer), -1);
  EXPECT_FALSE(pressedLook(g, "Fire Button"));
  EXPECT_TRUE(pressedLook(g, "Left Button"));
}

// A finger that slides from one button to another without lifting must not leave both held. One
// frame after the move the old flag and picture are off and the new ones on, for the two
// directions and then for jump and fire up.
TEST(MultiTouch, SlidingBetweenButtonsSwitchesAtOnce) {
  GroundGame g;
  g.frames(1);
  g.input().fingerDown(1, g.screenOf("Left Button"));
  g.frames(1);
  g.input().fingerMove(1, g.screenOf("Right Button"));
  g.frames(1);
  EXPECT_EQ(int(state::Character::horizontalPlayer), 1);
  EXPECT_TRUE(pressedLook(g, "Right Button"));
  EXPECT_FALSE(pressedLook(g, "Left Button"));

  // The three actions exclude each other too.
  g.input().fingerDown(2, g.screenOf("Up Button"));
  g.frames(1);
  EXPECT_TRUE(state::Character::jumpPlayer);
  g.input().fingerMove(2, g.screenOf("Fire Up Button"));
  g.frames(1);
  EXPECT_FALSE(state::Character::jumpPlayer);
  EXPECT_TRUE(state::Character::fireUpPlayer);
  EXPECT_FALSE(pressedLook(g, "Up Button"));
  EXPECT_TRUE(pressedLook(g, "Fire Up Button"));
}

// A flag is cleared by lifting a finger over a button of its group, or when no finger is left. The
// fire finger lifts over empty street, so its flag outlives it as long as the other finger is
// down.
TEST(MultiTouch, FingerDraggedOffAButtonKeepsItsFlagUntilNoFingerIsLeft) {
  GroundGame g;
  g.frames(1);
  const Vec2 empty = g.screenOf(Vec2{0, 2});
  g.input().fingerDown(1, g.screenOf("Right Button"));
  g.input().fingerDown(2, g.screenOf("Fire Button"));
  g.frames(1);
  g.input().fingerMove(2, empty);
  g.frames(3);
  EXPECT_TRUE(state::Character::firePlayer);
  g.input().fingerUp(2, empty);
  g.frames(2);
  EXPECT_TRUE(state::Character::firePlayer) << "no ended phase reached the button and a finger is still down";
  g.input().fingerUp(1, g.screenOf("Left Button"));   // lifted over the other direction
  g.frames(1);
  // The two flags clear at different times: lifting over a direction button resets the direction
  // in that frame, while the fire flag is checked a frame later, when no finger is found.
  EXPECT_EQ(int(state::Character::horizontalPlayer), 0);
  g.frames(1);
  EXPECT_FALSE(state::Character::firePlayer) << "no finger left: every flag is cleared";
  for (const char* name : MultiTouch::kNames) EXPECT_FALSE(pressedLook(g, name)) << name;
}

TEST(MultiTouch, WithTouchOffTheHorizontalFlagIsTheScriptsOwn) {
  GroundGame g;
  g.frames(1);
  // With touch off and no fingers down, the direction set here must survive the frames, while the
  // fire flag is still cleared.
  state::MultiTouch::touch = false;
  state::Character::horizontalPlayer = 1;
  state::Character::firePlayer = true;
  g.frames(3);
  EXPECT_EQ(int(state::Character::horizontalPlayer), 1);
  EXPECT_FALSE(state::Character::firePlayer);
}

TEST(MultiTouch, HiddenControlsHoldNothing) {
  GroundGame g;
  g.frames(1);
  g.input().fingerDown(1, g.screenOf("Fire Button"));
  g.frames(1);
  ASSERT_TRUE(state::Character::firePlayer);
  // The flag is checked straight after the controls are hidden, with no frame between: hiding
  // itself has to clear it. The finger stays down, so the 30 frames show that it does not start
  // firing again.
  g.scene().find("Control")->setActive(false);
  EXPECT_FALSE(state::Character::firePlayer);
  g.frames(30);
  EXPECT_EQ(int(state::Character::bullets), 100);
}

TEST(MultiTouch, OtherNamesAndCancelledTouchesDoNothing) {
  GroundGame g;
  g.frames(1);
  MultiTouch* mt = g.scene().find("Control")->getComponent<MultiTouch>();
  // The handlers are called directly with names that are not control buttons; they must ignore
  // them, and so must a real touch on the quit button below.
  mt->StartClick("Quit Button Round");
  mt->EndClick("Player");
  EXPECT_EQ(int(state::Character::horizontalPlayer), 0);
  EXPECT_FALSE(state::Character::jumpPlayer || state::Character::firePlayer || state::Character::fireUpPlayer);
  g.input().fingerDown(1, g.screenOf("Quit Button Round"));
  g.frames(2);
  EXPECT_FALSE(state::Character::jumpPlayer || state::Character::firePlayer || state::Character::fireUpPlayer);
}

// ---------------------------------------------------------------- layout

struct LayoutCase {
  int width, height;
  // The view reaches 5 up and down from its middle, so half its width is 5 times the aspect ratio:
  // 5 * 1440 / 1080 = 6.6667. Past 16:9 the side bars hold it at 8.8889.
  float left, right;   // world x of the visible side edges
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class ControlLayout : public testing::TestWithParam<LayoutCase> {};

// Controls are placed from the visible edges, not from the middle: on 4:3 the left button stands
// at -6.6667 + 1.3 = -5.3667 and the fire button at 6.6667 - 3.6 = 3.0667. On 21:9 the distances
// count from the picture's edge, inside the bars.
TEST_P(ControlLayout, ButtonsKeepTheirDistancesFromTheSideEdges) {
  const LayoutCase& c = GetParam();
  GroundGame g({.width = c.width, .height = c.height});
  g.frames(1);
  auto x = [&](const char* n) { return g.scene().find(n)->position().x; };
  EXPECT_NEAR(x("Left Button"), c.left + 1.3f, 1e-3);
  EXPECT_NEAR(x("Quit Button Round"), c.left + 1.3f, 1e-3);
  EXPECT_NEAR(x("Right Button"), c.left + 3.6f, 1e-3);
  EXPECT_NEAR(x("Up Button"), c.right - 5.9f, 1e-3);
  EXPECT_NEAR(x("Fire Button"), c.right - 3.6f, 1e-3);
  EXPECT_NEAR(x("Fire Up Button"), c.right - 1.3f, 1e-3);
  EXPECT_NEAR(g.scene().find("Fire Up Button")->position().y, -3.9f, 1e-4) << "y is scene data";

  // And a finger finds them there.
  g.input().fingerDown(1, g.screenOf("Fire Up Button"));
  g.input().fingerDown(2, g.screenOf("Right Button"));
  g.frames(1);
  EXPECT_TRUE(state::Character::fireUpPlayer);
  EXPECT_EQ(int(state::Character::horizontalPlayer), 1);
}

INSTANTIATE_TEST_SUITE_P(AspectRatios, ControlLayout,
                         testing::Values(LayoutCase{1440, 1080, -6.6667f, 6.6667f},    // 4:3
                                         LayoutCase{1920, 1080, -8.8889f, 8.8889f},    // 16:9
                                         LayoutCase{2520, 1080, -8.8889f, 8.8889f}));  // 21:9, bars at the sides

struct PlacementCase {
  const char* name;
  float x, y;   // on a 4:3 screen: side edges at -6.6667 and 6.6667, top at 5
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class ControlPlacement : public testing::TestWithParam<PlacementCase> {};

// The object's name alone picks its place. On the left x is -6.6667 + 1 = -5.6667, on the right
// 6.6667 - 1.3 = 5.3667, and some names set y as well.
TEST_P(ControlPlacement, SpaceControlsAndMarkersByName) {
  const PlacementCase& c = GetParam();
  GroundGame g({.width = 1440, .height = 1080});
  GameObject& o = g.scene().createObject(c.name);
  // The start position is given before the component is added. The last case expects the same x
  // and y back, and the odd z of 0.7 would show a reset to 0.
  o.setPosition(Vec3{0.5f, 1.0f, 0.7f});
  o.addComponent("ControlPosition");
  g.frames(1);
  EXPECT_NEAR(o.position().x, c.x, 1e-3);
  EXPECT_NEAR(o.position().y, c.y, 1e-3);
  EXPECT_FLOAT_EQ(o.position().z, 0.7f) << "z is kept";
}

INSTANTIATE_TEST_SUITE_P(
    ByName, ControlPlacement,
    testing::Values(PlacementCase{"Up Button Space", -5.6667f, 1.0f},
                    PlacementCase{"Down Button Space", -5.6667f, -2.5f},
                    PlacementCase{"Fire Button Space", 5.3667f, 1.0f},
                    PlacementCase{"Circle Guide", 5.3667f, -0.8f},
                    PlacementCase{"Quit Button Round Space", 5.3667f, 2.5f},
                    PlacementCase{"Street Sign", 0.5f, 1.0f}));   // any other name stays put

}  // namespace
}  // namespace eg::coretest
