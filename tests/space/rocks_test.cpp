// Rocks, comets, stars and the scrolling backdrop of the space levels.
#include <gtest/gtest.h>

#include "space/state/scenario_6.h"
#include "platform/scene/handle.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"
#include "space/asteroid_controller.h"
#include "space/backdrop_scroll.h"
#include "space/kometa_controller.h"
#include "space/scenario_6.h"
#include "space/space_fixture.h"
#include "space/star_movement.h"
#include "space/state/space_ship_controller.h"

namespace eg::test {
namespace {

using Ship = state::SpaceShipController;

// Frames here are 0.02 s with one physics step each, so 50 frames are a second and a rock at 5
// units a second moves 0.1 a frame.
class RocksTest : public SpaceTest {
 protected:
  void SetUp() override {
    SpaceTest::SetUp();
    ASSERT_TRUE(load("space_rocks.json"));
    script = scene().find("Scenario")->getComponent<Scenario_6>();
    script->enabled = false;   // only its bounds are wanted
    game().frames(2);
  }
  // A rock far from the ship, held still unless it is to drift.
  AsteroidController& rock(Vec3 at, bool firstFrame = true) {
    auto* a = clone("asteroid_2", at).getComponent<AsteroidController>();
    // One frame lets the rock take its starting values, such as right from the script; without it
    // the caller can set fields first.
    if (firstFrame) game().frame();
    return *a;
  }
  void bolt(Vec3 at) { clone("bullet_ship", at, 180); }
  int coins() { return scene().countWithTag("CoinGift"); }
  Scenario_6* script = nullptr;
};

TEST_F(RocksTest, ThreeBoltsBreakARockThatLeavesOneCoinAndCountsTwoWhenItGoes) {
  AsteroidController& a = rock({-4, 0, 0});
  EXPECT_NEAR(a.right, 8.8889f, 1e-3) << "copied from the script";
  // The handle turns false once the rock is removed; from then on the reference a must not be
  // used.
  Handle h(a.object());
  for (int hit = 1; hit <= 2; ++hit) {
    // Placed where the rock is now, since it has drifted since the last bolt.
    bolt(a.object().position());
    game().frame();
    EXPECT_EQ(a.lives, 3 - hit);
    EXPECT_EQ(scene().countWithTag("PlayerBullet"), 0) << "a bolt is used up";
  }
  EXPECT_EQ(coins(), 0);
  // The third and a fourth bolt in the same step: one coin.
  bolt(a.object().position());
  bolt(a.object().position());
  game().frame();
  EXPECT_TRUE(a.isDestroyed);
  EXPECT_EQ(coins(), 1);
  EXPECT_TRUE(a.explosionSprite->activeSelf());
  EXPECT_FALSE(a.col->isEnabled());
  // Counted after the break, because the fourth bolt may still be flying; what matters below is
  // the change of one.
  const int flying = scene().countWithTag("PlayerBullet");
  bolt(a.object().position());
  game().frame();
  EXPECT_EQ(scene().countWithTag("PlayerBullet"), flying + 1) << "later bolts pass through";
  EXPECT_EQ(coins(), 1);

  // It drifts on, shows its explosion for 0.1 s, and is gone 0.8 s after the last hit.
  const float x = a.object().position().x;
  // Six frames on top of the one above make 0.14 s since the last hit, past the 0.1 s; the 0.7 s
  // below brings it to 0.84 s, past the 0.8 s.
  runFor(0.12);
  EXPECT_FALSE(a.explosionSprite->activeSelf());
  EXPECT_FLOAT_EQ(a.sprite->color.a, 0);
  EXPECT_GT(a.object().position().x, x + 0.5f);
  EXPECT_EQ(state::Scenario_6::lives, 120);
  runFor(0.7);
  EXPECT_FALSE(h) << "removed";
  EXPECT_EQ(state::Scenario_6::lives, 118);
  runFor(1);
  EXPECT_EQ(state::Scenario_6::lives, 118) << "counted once";
}

TEST_F(RocksTest, ARockLetThroughCountsTwoPastTheRightEdgeAndBothStepsCanFallTogether) {
  AsteroidController& a = rock({6, -4, 0});
  // Copied out of the rock, which is gone by the time the second one is placed.
  const float right = a.right;
  Handle h(a.object());
  EXPECT_TRUE(runUntil([&] { return !h; }, 200));
  EXPECT_EQ(state::Scenario_6::lives, 118);

  // A shot rock that crosses the edge in the frame its 0.8 s run out takes both.
  AsteroidController& b = rock({right + 1 - 0.05f, 4, 0}, false);
  b.isDestroyed = true;
  // 0.79 + 0.02 is past 0.8 s, and right + 0.95 + 0.1 is past right + 1, so both rules take two in
  // one frame: 118 - 4 = 114.
  b.timer = 0.79f;
  game().frame();   // 0.1 to the right and 0.02 s more
  EXPECT_EQ(state::Scenario_6::lives, 114);
}

TEST_F(RocksTest, ACometStrikesTheShipOnceForTwentyFive) {
  GameObject& ship = scene().findPath("SpaceShip") ? *scene().findPath("SpaceShip") : *scene().find("SpaceShip");
  ship.getComponent<Rigidbody>()->setConstraints(true, true, true);   // it stays in the comet's way
  auto* damage = probe().object("Level Canvas/Damage Image").getComponent<Image>();
  // At 20 units a second the 6 units take about 0.3 s, or 15 frames, well within the 60 allowed
  // below.
  GameObject& c = clone("kometa", ship.position() + Vec3(-6, 0.3f, 0));
  auto* k = c.getComponent<KometaController>();
  Handle h(c);
  ASSERT_TRUE(runUntil([&] { return k->isCollision; }, 60));
  EXPECT_EQ(Ship::lives, 75);
  EXPECT_NEAR(damage->color.a, 0.3f, 0.05f);
  EXPECT_TRUE(k->explosionSprite->activeSelf());
  EXPECT_FALSE(c.getComponent<SpriteRenderer>()->visible);
  const float x = c.position().x;
  game().frames(20);
  EXPECT_EQ(Ship::lives, 75) << "many steps of contact, one strike";
  EXPECT_FLOAT_EQ(c.position().x, x) << "it stops where it struck";
  runFor(0.7);
  EXPECT_FALSE(h) << "gone within 0.8 s of the strike";

  // The limit of one strike belongs to each comet, so a new one takes 25 more: 75 to 50.
  clone("kometa", ship.position() + Vec3(-6, 0.3f, 0));
  runFor(1);
  EXPECT_EQ(Ship::lives, 50) << "a second comet strikes again";
}

TEST_F(RocksTest, ACometThatMissesFliesAlongItsHeadingAndIsGoneAfterFourSeconds) {
  GameObject& c = clone("kometa", {-9, -4, 0}, 10);
  Handle h(c);
  game().frame();
  const Vec3 p = c.position();
  runFor(1);
  const Vec3 d = c.position() - p;
  EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 20, 0.5f);
  EXPECT_NEAR(std::atan2(d.y, d.x) * 180 / 3.14159265f, 10, 0.5f);
  // This brings it to 3.9 s after its first frame, some 78 units on and far past the right edge,
  // yet it is still there: leaving the view does not remove it.
  runFor(2.9);
  EXPECT_TRUE(h);
  runFor(0.2);
  EXPECT_FALSE(h) << "4 s after its first frame, wherever it is";
  EXPECT_EQ(Ship::lives, 100);
}

TEST_F(RocksTest, StarsDriftRightAndComeRoundOnTheLeftAtANewHeight) {
  GameObject& s = clone("star", {0, 1, 0});
  auto* m = s.getComponent<StarMovement>();
  // No script hands this star its bounds, so they are set before its first frame.
  m->left = -8;
  m->right = 8;
  m->up = 5;
  m->down = -5;
  game().frame();
  EXPECT_GE(m->scale, 0.1f);
  EXPECT_LE(m->scale, 0.6f);
  EXPECT_FLOAT_EQ(s.localScale().x, m->scale);
  const float x = s.position().x;
  game().frames(50);
  EXPECT_NEAR(s.position().x - x, 5, 1e-3f) << "5 units a second";
  EXPECT_FLOAT_EQ(s.position().y, 1);
  // It drifts right from 0, so a negative x means it has come round.
  ASSERT_TRUE(runUntil([&] { return s.position().x < 0; }, 200));
  EXPECT_NEAR(s.position().x, -8, 0.2f) << "placed at the left edge";
  EXPECT_GE(s.position().y, -5);
  EXPECT_LE(s.position().y, 5);
}

TEST_F(RocksTest, BackdropTilesScrollAndComeRoundWithoutAGap) {
  GameObject& a = scene().createObject("Tile A");
  GameObject& b = scene().createObject("Tile B");
  b.setPosition(Vec3(-20, 0, 0));
  for (GameObject* t : {&a, &b}) {
    auto* s = static_cast<BackdropScroll*>(t->addComponent("BackdropScroll"));
    s->speed = 4;
  }
  // 12 s at 4 units a second is 48 units, so each tile reaches 20 and comes round at least once.
  for (int i = 0; i < 600; ++i) {
    game().frame();
    // Absolute, because the tiles change sides each time one comes round.
    float gap = std::fabs(a.position().x - b.position().x);
    ASSERT_NEAR(gap, 20, 1e-3) << "the tiles stay side by side";
    ASSERT_LT(std::max(a.position().x, b.position().x), 20 + 1e-3);
  }
}

}  // namespace
}  // namespace eg::test
