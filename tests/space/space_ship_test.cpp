// The spaceship: keys and touches into its controls, the push, paired shots, what it takes and
// picks up itself, and its loss handed to the level flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "core/state/level_pause.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"
#include "space/asteroid_controller.h"
#include "space/bomb.h"
#include "space/simple_button_in_space.h"
#include "space/space_fixture.h"
#include "space/state/space_ship_controller.h"

namespace eg::test {
namespace {

using Ship = state::SpaceShipController;

class SpaceShipTest : public SpaceTest {
 protected:
  void SetUp() override {
    SpaceTest::SetUp();
    ASSERT_TRUE(load("space_ship.json"));
    game().frames(2);
  }
  std::vector<GameObject*> bolts() { return scene().findAllWithTag("PlayerBullet"); }
  float backgroundAlpha(const char* button) { return probe().alphaOf(std::string(button) + "/Background"); }
  std::string text(const char* path) { return probe().textOf(path); }
};

TEST_F(SpaceShipTest, KeysWriteTheControlsAndAFlyingShipIsPushedByThem) {
  // (Fire by key is read by the ship in its own frame: see the shooting test.)
  struct Case { std::vector<Key> keys; int vertical; };
  const Case cases[] = {{{Key::W}, 1}, {{Key::S}, -1}, {{Key::W, Key::S}, 1}, {{}, 0}};
  for (const Case& c : cases) {
    Ship::verticalShip = 0;
    for (Key k : c.keys) game().input().setKey(k, true);
    game().frame();
    EXPECT_EQ(Ship::verticalShip, c.vertical);
    for (Key k : c.keys) game().input().setKey(k, false);
  }
  // Waiting for the start, the ship is not pushed and the control stays written.
  game().input().setKey(Key::W, true);
  game().frames(10);
  auto* rb = ship().getComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(rb->velocity().y, 0);
  EXPECT_EQ(Ship::verticalShip, 1);
  // Flying, each push clears the control; holding the key writes it again every frame.
  Ship::isGameStart = true;
  const float y = ship().position().y;
  game().frames(20);
  EXPECT_GT(rb->velocity().y, 1);
  EXPECT_GT(ship().position().y, y);
  EXPECT_FLOAT_EQ(ship().position().x, 4) << "x is frozen before the win";
  game().input().setKey(Key::W, false);
  game().frames(2);
  EXPECT_EQ(Ship::verticalShip, 0);
}

TEST_F(SpaceShipTest, HeldFireShootsPairsLeftFromTheGunsAfterMoreThanTheRate) {
  Ship::isGameStart = true;
  auto* sound = ship().findPath("Sounds/Shot")->getComponent<AudioSource>();
  game().input().setKey(Key::Keypad0, true);
  game().frames(7);        // 0.14 s held
  EXPECT_TRUE(bolts().empty());
  game().frame();          // 0.16 s: more than 0.15
  auto pair = bolts();
  ASSERT_EQ(pair.size(), 2u);
  const Vec3 s = ship().position();
  std::vector<float> ys;
  for (auto* b : pair) {
    EXPECT_NEAR(b->position().x, s.x - 3.2f, 0.35f) << "it starts at the guns and flies left";
    EXPECT_LT(b->position().x, s.x - 3.2f + 1e-3f);
    EXPECT_NEAR(std::fabs(b->angle()), 180, 1e-3);
    ys.push_back(b->position().y - s.y);
  }
  std::sort(ys.begin(), ys.end());
  EXPECT_NEAR(ys[0], 0.21f, 1e-3);
  EXPECT_NEAR(ys[1], 0.47f, 1e-3);
  EXPECT_EQ(Ship::bullets, 198);
  EXPECT_EQ(text("Level Canvas/Bullets Text"), "198");
  EXPECT_EQ(sound->playCount(), 1);
  game().frames(8);
  EXPECT_EQ(Ship::bullets, 196) << "the next pair 0.16 s later";

  // A short hold fires nothing, and a release starts the count again.
  game().input().setKey(Key::Keypad0, false);
  game().frame();
  Ship::fireShip = false;
  game().input().setKey(Key::Keypad0, true);
  game().frames(5);
  game().input().setKey(Key::Keypad0, false);
  game().frame();
  game().input().setKey(Key::Keypad0, true);
  game().frames(5);
  EXPECT_EQ(Ship::bullets, 196);
}

TEST_F(SpaceShipTest, TheLastBulletsFireOnePairAndASingleOneNothing) {
  Ship::isGameStart = true;
  game().input().setKey(Key::Keypad0, true);
  Ship::bullets = 2;
  game().frames(30);
  EXPECT_EQ(Ship::bullets, 0);
  EXPECT_EQ(bolts().size(), 2u);
  Ship::bullets = 1;
  game().frames(30);
  EXPECT_EQ(Ship::bullets, 1);
  EXPECT_EQ(text("Level Canvas/Bullets Text"), "0") << "the text keeps the last count";
}

TEST_F(SpaceShipTest, FingersOnTheSpaceButtonsSteerFireAndLightThem) {
  const Vec2 up = probe().screenOf("Up Button Space"), down = probe().screenOf("Down Button Space"),
             fire = probe().screenOf("Fire Button Space");
  Input& in = game().input();
  EXPECT_NEAR(backgroundAlpha("Up Button Space"), SimpleButtonInSpace::kResting, 1e-6);

  in.fingerDown(1, up);
  game().frame();
  EXPECT_EQ(Ship::verticalShip, 1);
  EXPECT_FLOAT_EQ(backgroundAlpha("Up Button Space"), 1);
  EXPECT_NEAR(backgroundAlpha("Down Button Space"), SimpleButtonInSpace::kResting, 1e-6);

  // A second finger on down in the same frame as a held up: the later touch wins.
  in.fingerDown(2, down);
  game().frame();
  EXPECT_EQ(Ship::verticalShip, -1);
  EXPECT_FLOAT_EQ(backgroundAlpha("Down Button Space"), 1);
  EXPECT_NEAR(backgroundAlpha("Up Button Space"), SimpleButtonInSpace::kResting, 1e-6);

  // Lifting from down releases it after the held up was pressed in that frame; the next frame
  // presses up again.
  in.fingerUp(2, down);
  game().frame();
  EXPECT_EQ(Ship::verticalShip, 0);
  game().frame();
  EXPECT_EQ(Ship::verticalShip, 1);
  in.fingerUp(1, up);
  game().frame();
  EXPECT_EQ(Ship::verticalShip, 0);
  EXPECT_NEAR(backgroundAlpha("Up Button Space"), SimpleButtonInSpace::kResting, 1e-6);

  in.fingerDown(3, fire);
  game().frame();
  EXPECT_TRUE(Ship::fireShip);
  EXPECT_EQ(probe().spriteOf("Fire Button Space"), "btn_fire_pressed");
  // Sliding off the fire button keeps firing until every finger is lifted.
  in.fingerMove(3, Vec2(fire.x - 400, fire.y - 300));
  game().frames(3);
  EXPECT_TRUE(Ship::fireShip);
  in.fingerUp(3, Vec2(fire.x - 400, fire.y - 300));
  game().frames(2);
  EXPECT_FALSE(Ship::fireShip);
  EXPECT_EQ(probe().spriteOf("Fire Button Space"), "btn_fire");
}

TEST_F(SpaceShipTest, HiddenControlsLeaveNothingHeld) {
  game().input().fingerDown(1, probe().screenOf("Fire Button Space"));
  game().frame();
  ASSERT_TRUE(Ship::fireShip);
  probe().object("Control").setActive(false);
  EXPECT_FALSE(Ship::fireShip);
  EXPECT_EQ(probe().spriteOf("Fire Button Space"), "btn_fire");
}

TEST_F(SpaceShipTest, WhatTheShipTakesAndPicksUpItself) {
  auto* damage = probe().object("Level Canvas/Damage Image").getComponent<Image>();
  const Vec3 at = ship().position() + Vec3(-1.5f, 0.2f, 0);

  clone("bullet_alien", at);
  game().frames(2);
  EXPECT_EQ(Ship::lives, 99);
  EXPECT_EQ(text("Level Canvas/Lives Text"), "99") << "shown at once, also while waiting";
  EXPECT_EQ(scene().countWithTag("AlienBullet"), 0) << "the bullet is used up";
  EXPECT_NEAR(damage->color.a, 0.3f, 0.04f) << "flashed, and fading";
  game().frames(60);
  EXPECT_LT(damage->color.a, 0.05f) << "the flash fades by itself";

  clone("gift_coin_space", at);
  game().frames(2);
  EXPECT_EQ(controller().count, 1);
  EXPECT_EQ(Ship::lives, 99);
  EXPECT_EQ(scene().countWithTag("CoinGift"), 0);
  EXPECT_LT(damage->color.a, 0.05f) << "a coin is no hit";

  // A bomb that strikes the ship: -20 and it is told to burst.
  GameObject& bombObject = scene().createObject("Bomb");
  bombObject.setTag("AlienBomb");
  auto* bomb = static_cast<Bomb*>(bombObject.addComponent("Bomb"));
  controller().onContactBegin(bombObject);
  EXPECT_EQ(Ship::lives, 79);
  EXPECT_TRUE(bomb->isTouch);

  // A rock scraping the hull costs one life for every step the contact lasts.
  ship().getComponent<Rigidbody>()->setConstraints(true, true, true);   // nothing pushes it away
  GameObject& rock = clone("asteroid_2", ship().position() + Vec3(-1.5f, 0, 0));
  rock.getComponent<AsteroidController>()->enabled = false;   // keep it where it is
  rock.getComponent<Rigidbody>()->setType(BodyType::Kinematic);
  game().frames(11);
  EXPECT_EQ(Ship::lives, 79 - 10) << "ten steps after the one in which it began";
}

struct LossCase {
  int coins;
  bool won;
  int offered;   // LevelPause.count, when a game over is raised
};
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.coins << " coins" << (c.won ? ", after the win" : ""); }

class SpaceShipLoss : public SpaceShipTest, public testing::WithParamInterface<LossCase> {};

TEST_P(SpaceShipLoss, ACometTakingTheLastLivesStopsTheShip) {
  const LossCase& c = GetParam();
  Ship::isGameStart = true;
  controller().count = c.coins;
  controller().isWin = c.won;
  Ship::lives = 20;
  game().frame();
  Ship::lives -= 25;   // a comet strikes between frames
  game().frame();
  EXPECT_EQ(Ship::lives, 0);
  EXPECT_EQ(text("Level Canvas/Lives Text"), "0");
  EXPECT_FALSE(Ship::isGameStart);
  EXPECT_FALSE(ship().getComponent<Rigidbody>()->isSimulated());
  EXPECT_TRUE(controller().isGameOver);
  EXPECT_EQ(state::LevelPause::gameOver, !c.won);
  EXPECT_EQ(probe().active("Level Canvas/Game Over Text"), !c.won);
  EXPECT_EQ(probe().active("Control"), c.won);
  if (!c.won) {
    EXPECT_EQ(state::LevelPause::count, c.offered);
  }
  // Handled once: a later frame raises nothing again.
  state::LevelPause::gameOver = false;
  game().frames(3);
  EXPECT_FALSE(state::LevelPause::gameOver);
}

INSTANTIATE_TEST_SUITE_P(Coins, SpaceShipLoss,
                         testing::Values(LossCase{2, false, 0}, LossCase{3, false, 3}, LossCase{7, false, 7},
                                         LossCase{5, true, 0}));

}  // namespace
}  // namespace eg::test
