/*
 * Checks objects that move by themselves: bullets, the turning glow of a gift and items drifting
 * to the right. A test places or looks up an object, runs a number of frames and compares where it
 * is, or whether it still exists, with speed multiplied by time. Fifty frames make one second
 * here. Objects that may have been removed are looked up again by serial number.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "core/bullet.h"
#include "core/item_movement.h"
#include "ground_game.h"

namespace eg::coretest {
namespace {

TEST(Bullet, DisappearsThreeSecondsAfterItWasClonedWhereverItIs) {
  GroundGame g;
  g.frames(1);
  // At 90 degrees the bullet flies straight up and is far above the street long before its time is
  // over, so this also shows that distance does not remove it.
  GameObject& b = g.clone("bullet_simple", {0, 3, 0}, 90);
  const uint64_t id = b.serial();
  // Searches by serial number, because the reference b must not be touched once the bullet is
  // gone.
  auto alive = [&] {
    for (auto& o : g.scene().objects()) if (o->serial() == id) return true;
    return false;
  };
  g.frames(145);   // 2.9 s
  EXPECT_TRUE(alive());
  // This brings the total to 155 frames, 3.1 s, so the limit of 3 s is bracketed by a tenth of a
  // second on either side.
  g.frames(10);
  EXPECT_FALSE(alive());
}

struct FlightCase {
  const char* templ;
  float angle;
  float speed;
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.templ << " at " << c.angle << " degrees"; }

class BulletFlight : public testing::TestWithParam<FlightCase> {};

TEST_P(BulletFlight, FliesAlongItsOwnRightDirection) {
  const FlightCase& c = GetParam();
  GroundGame g;
  g.frames(1);
  GameObject& b = g.clone(c.templ, {0, 2, 0}, c.angle);
  g.frames(25);   // 0.5 s
  const Vec2 d = b.position().xy() - Vec2{0, 2};
  // Half a second along the heading: the round bullet at 180 degrees and speed 9 should be 4.5 to
  // the left, at (-4.5, 2).
  const Vec2 want = rotated({1, 0}, c.angle) * (c.speed * 0.5f);
  EXPECT_NEAR(d.x, want.x, 0.02f);
  EXPECT_NEAR(d.y, want.y, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Headings, BulletFlight,
                         testing::Values(FlightCase{"bullet_simple", 95, 12},    // up, slightly left
                                         FlightCase{"bullet_simple", 85, 12},    // up, slightly right
                                         FlightCase{"bullet_round", 180, 9},
                                         FlightCase{"bullet_rocket", 0, 8},
                                         FlightCase{"bullet_alien", 200, 6}));

TEST(Bullet, RocketsFlyOnThroughTargetsSimpleBulletsStop) {
  GroundGame g({.dummy = true});
  g.frames(1);
  GameObject* dummy = g.scene().find("Target Dummy");
  const Vec3 d = dummy->position();
  // Both start 2 to the left of the dummy and fly right, the second 0.3 higher. In 40 frames, 0.8
  // s, the rocket covers 6.4 at speed 8, well past the dummy, and the simple bullet would cover
  // 9.6 if nothing stopped it.
  g.clone("bullet_rocket", {d.x - 2, d.y, 0}, 0);
  g.clone("bullet_simple", {d.x - 2, d.y + 0.3f, 0}, 0);
  g.frames(40);
  EXPECT_EQ(g.count("PlayerBulletRocket"), 1);
  EXPECT_EQ(g.count("PlayerBullet"), 0);
}

TEST(GiftLightRotation, TurnsSeventyDegreesPerSecond) {
  GroundGame g;
  g.frames(1);
  GameObject* glow = g.scene().findPath("Coin Gift/Glow");
  const float a0 = glow->localAngle();
  g.frames(50);
  EXPECT_NEAR(glow->localAngle() - a0, 70, 0.01f);
  g.game->time().setTimeScale(0);
  // Ten frames of running time would add 14 degrees.
  g.frames(10);
  EXPECT_NEAR(glow->localAngle() - a0, 70, 0.01f) << "frozen with the game";
}

struct ItemCase {
  uint8_t speed;
  float x;
  bool removed;
  float xAfter;   // after one second, when kept
};
void PrintTo(const ItemCase& c, std::ostream* os) { *os << "speed " << int(c.speed) << " from x " << c.x; }

class ItemMover : public testing::TestWithParam<ItemCase> {};

// An item is removed once it is 3 past right, here at 8.9 + 3 = 11.9. From 10 at speed 3 it would
// reach 13 within the second, so it goes; from 5 at speed 2 it is kept at 7.
TEST_P(ItemMover, MovesRightAndLeavesPastTheEdge) {
  const ItemCase& c = GetParam();
  GroundGame g;
  GameObject& o = g.scene().createObject("Stone");
  o.setPosition(Vec3{c.x, 1, 0});
  auto* m = static_cast<ItemMovement*>(o.addComponent("ItemMovement"));
  m->speed = c.speed;
  m->right = 8.9f;
  const uint64_t id = o.serial();
  g.frames(50);
  GameObject* found = nullptr;
  // Found by serial number, since o may no longer exist; found stays null if the item was removed.
  for (auto& u : g.scene().objects()) if (u->serial() == id) found = u.get();
  EXPECT_EQ(found == nullptr, c.removed);
  if (found) {
    EXPECT_NEAR(found->position().x, c.xAfter, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(EdgeAtRightPlusThree, ItemMover,
                         testing::Values(ItemCase{0, 11.5f, false, 11.5f},   // still: kept short of the edge
                                         ItemCase{0, 12.0f, true, 0},        // still, but already beyond
                                         ItemCase{2, 5.0f, false, 7.0f},
                                         ItemCase{3, 10.0f, true, 0}));      // crosses 11.9 within the second

}  // namespace
}  // namespace eg::coretest
