// The UFO raider of the Challenges mode.
#include <gtest/gtest.h>

#include "challenges/scenario_11.h"
#include "challenges/state/scenario_11.h"
#include "ground/angry_ufo.h"
#include "ground/ground_fixture.h"

namespace eg::test {
namespace {

class RaiderTest : public GroundTest {
 protected:
  void SetUp() override {
    GroundTest::SetUp();
    start();
    game().emptyScene("Challenges");
    GameObject& s = scene().createObject("Scenario");
    static_cast<Scenario_11&>(*s.addComponent("Scenario_11")).flyingScoresPrefab = templ("points_popup");
    player = &scene().createObject("Player");
    player->setLocalPosition({3, -2, 0});
    ufo = clone("ufo_raider", {0, 6, 0}).getComponent<AngryUFO>();
  }
  GameObject* player = nullptr;
  AngryUFO* ufo = nullptr;
};

TEST_F(RaiderTest, DescendsThenFollowsTheHeroWithItsLightOnlyOverHim) {
  GameObject& o = ufo->object();
  runFor(1);
  // The height comes from the game clock, so a frame that ends slightly past the second still
  // fits: 6 - 2.5 * 1 = 3.5.
  EXPECT_NEAR(o.position().y, 6 - 2.5f * float(game().time().time()), 0.15f);
  EXPECT_NEAR(o.position().x, 0, 1e-3f) << "no sideways motion while descending";
  runFor(2);
  EXPECT_LE(o.position().y, 2.0f);
  EXPECT_FALSE(ufo->lightUFO->activeSelf());
  runFor(3);
  EXPECT_NEAR(o.position().x, 3, 0.45f);
  EXPECT_TRUE(ufo->lightUFO->activeSelf());
  player->setLocalPosition({-3, -2, 0});
  runFor(0.1);
  EXPECT_FALSE(ufo->lightUFO->activeSelf());
}

TEST_F(RaiderTest, ShotDownItPaysTwentyFivePointsOnceAndLeaves) {
  struct Hit { const char* tag; int damage; bool destroyed; };
  const Hit hits[] = {{"PlayerBullet", 5, true}, {"PlayerBulletRound", 20, true}, {"PlayerBulletRocket", 50, false}};
  int lives = 100;
  for (const Hit& h : hits) {
    GameObject& b = scene().createObject("Bullet");
    b.setTag(h.tag);
    ufo->onOverlapBegin(b);
    // Damage adds up on the same UFO: 95, then 75, then 25. It is still alive after the loop, so
    // the death below is forced by writing its lives.
    lives -= h.damage;
    EXPECT_EQ(ufo->lives, lives) << h.tag;
    EXPECT_EQ(b.isDestroying(), h.destroyed) << h.tag;
  }
  game().frame();
  ufo->lives = 0;
  GameObject& o = ufo->object();
  float y = o.position().y;
  runFor(1);
  EXPECT_EQ(state::Scenario_11::currentScores, 25);
  EXPECT_GT(o.position().y, y + 4);
  runFor(2.1);
  EXPECT_EQ(scene().countWithTag("Enemy"), 0);
  EXPECT_EQ(state::Scenario_11::currentScores, 25);
}

}  // namespace
}  // namespace eg::test
