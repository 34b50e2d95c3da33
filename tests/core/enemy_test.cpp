// The enemy base: a death is handled once whatever hits in the same step, and gifts follow their odds.
#include <gtest/gtest.h>

#include <string>

#include "core/enemy.h"
#include "core/names.h"
#include "ground/ground_fixture.h"
#include "platform/services/loop.h"

namespace eg {
namespace {

// Counts its deaths and makes takeHit callable, so the test can land hits without physics.
class CountedEnemy : public Enemy {
 public:
  CountedEnemy() : Enemy({25, 100, 200}) {}
  int deaths = 0;
  // Hits only lower the lives; the death itself is handled here, once per frame, after all hits of
  // that step.
  void everyFrame() override { dieOnce(); }
  void onKilled() override { ++deaths; }
  using Enemy::takeHit;
};

class EnemyBase : public test::GroundTest {};

TEST_F(EnemyBase, DiesOnceHoweverManyHitsLandTogether) {
  Game& g = start();
  g.registry().add<CountedEnemy>("CountedEnemy");
  Scene& s = g.emptyScene();
  GameObject& o = s.createObject("Target");
  auto* e = static_cast<CountedEnemy*>(o.addComponent("CountedEnemy"));
  e->lives = 30;
  auto bullet = [&](const char* tag) -> GameObject& {
    GameObject& b = s.createObject("Bullet");
    b.setTag(tag);
    return b;
  };
  EXPECT_EQ(e->takeHit(bullet(tag::PlayerBullet)), 25);
  // 30 - 25 leaves 5, and the second hit still counts in full although it takes the lives below
  // zero.
  EXPECT_EQ(e->takeHit(bullet(tag::PlayerBullet)), 25);   // the same step: lives -20
  EXPECT_EQ(e->takeHit(bullet(tag::AlienBullet)), 0);
  g.frame();
  EXPECT_EQ(e->deaths, 1);
  EXPECT_TRUE(e->killed());
  // A hit on an enemy already killed must not bring a second death in the frames that follow.
  e->takeHit(bullet(tag::PlayerBulletRocket));
  g.frame();
  g.frame();
  EXPECT_EQ(e->deaths, 1);
}

TEST_F(EnemyBase, GiftsFollowTheirOdds) {
  struct Case { GiftOdds odds; const char* tag; int count; };
  const Case cases[] = {
      {{1, 0, 0}, tag::AspirineGift, 1},
      {{0, 1, 0}, tag::BulletsGift, 1},
      {{0, 0, 1}, tag::CoinGift, 1},
      {{0, 0, 0}, tag::CoinGift, 2},   // nothing else drawn: two coins
  };
  for (const Case& c : cases) {
    // A new game and an empty scene per case keep gifts of an earlier case out of the count.
    Game& g = start();
    Scene& s = g.emptyScene();
    GiftPrefabs gifts{templ("gift_aspirin"), templ("gift_bullets"), templ("gift_coin")};
    // Odds of 1 and 0 make the draw certain, so the result does not depend on the random seed.
    dropGift(s, g.random(), gifts, c.odds, Vec3(0, 0, 0));
    g.frame();
    EXPECT_EQ(s.countWithTag(c.tag), c.count) << c.tag;
  }
}

}  // namespace
}  // namespace eg
