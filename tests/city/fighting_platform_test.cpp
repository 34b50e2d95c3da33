// The fighting platform: its entry and hover, the shield phases, what each hero bullet does in
// them, the pairs of bullets it fires only when open and level with the hero, and its exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "city/city_fixture.h"
#include "city/fighting_platform_controller.h"
#include "city/scenario_8.h"
#include "support/report_probe.h"
#include "core/class_wide.h"

namespace eg::test {
namespace {

// Places one platform and a bare hero object on an empty street and follows the platform through
// entry, shield phases, fire and exit. SetUp creates the hero and the level table and runs a frame
// before it clones the platform, which takes its height from the hero and its lives from the
// level's shared state. Hits are made by calling the overlap handler directly, so no bullet has to
// fly there. The platform's fire flag tells the phase, and tests wait on it before they hit or
// count.
class PlatformTest : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    start();
    game().emptyScene("Street");
    hero = &scene().createObject("Player");
    hero->setPosition(Vec3(4, -2, 0));
    addLevelTable<Scenario_8>(game(), "Scenario_8Table");   // the platform's force is the level's
    game().frame();
    // From x -13.9 at 5 units a second it is near -8.9 after one second and needs about two to
    // reach its stop at -4.
    platformObject = &clone("fighting_platform", Vec3(-13.9f, 0, 0));
    platform = platformObject->getComponent<FightingPlatformController>();
  }
  int count(const char* tag) { return scene().countWithTag(tag); }
  GameObject& bullet(const char* tag) {
    GameObject& b = scene().createObject("Bullet");
    b.setTag(tag);
    return b;
  }
  // Runs until the platform's shield phase is as asked (fire true: open).
  bool runToPhase(bool open) { return runUntil([&] { return platform->fire == open; }, 60 * 5); }

  GameObject* hero = nullptr;
  GameObject* platformObject = nullptr;
  FightingPlatformController* platform = nullptr;
};

TEST_F(PlatformTest, EntersFromTheLeftAndHoldsJustAboveTheHerosHeight) {
  game().frames(60);
  EXPECT_NEAR(platformObject->position().x, -8.9f, 0.15f) << "5 units a second";
  ASSERT_TRUE(runUntil([&] { return platformObject->position().x >= -4; }));
  game().frames(120);
  EXPECT_NEAR(platformObject->position().x, -4, 0.11f) << "it stops at x -4";
  // The platform hovers 0.6 above the hero: with him at -2 it settles near -1.4, and less than 0.2
  // off that counts as level.
  EXPECT_LT(std::fabs(platformObject->position().y - 0.6f - hero->position().y), 0.2f);
  EXPECT_TRUE(platform->levelWithHero());
  hero->setPosition(Vec3(4, 1, 0));   // the hero jumps: it closes in again
  game().frames(2);
  EXPECT_FALSE(platform->levelWithHero());
  game().frames(120);
  EXPECT_TRUE(platform->levelWithHero());
}

TEST_F(PlatformTest, IsShutForTwoSecondsThenOpensAndShieldsByTurns) {
  GameObject* shield = platformObject->findPath("Protection");
  ASSERT_NE(shield, nullptr);
  EXPECT_TRUE(shield->activeSelf()) << "the template's shield";
  std::vector<double> switches;
  bool fire = platform->fire;
  for (int i = 0; i < 60 * 9; ++i) {
    game().frame();
    if (platform->fire != fire) {
      switches.push_back(game().time().time());
      fire = platform->fire;
      // The shield is the reverse of the fire flag and must change in the same frame.
      EXPECT_EQ(shield->activeSelf(), !fire);
    }
  }
  ASSERT_GE(switches.size(), 4u);
  // The first phase lasts 2 s plus the frame in which the platform starts, and later ones are
  // measured from switch to switch.
  EXPECT_NEAR(switches[0], 2 + 1.0 / 60, 2.0 / 60);
  for (size_t i = 1; i < switches.size(); ++i) EXPECT_NEAR(switches[i] - switches[i - 1], 2, 2.0 / 60);
}

// taken is what the hit costs in lives and bulletGone is whether the platform destroys the bullet,
// two results that do not depend on each other.
struct Hit {
  const char* tag;
  bool open;
  int taken;
  bool bulletGone;
};
// GoogleTest finds this function by its name and argument type and uses it to describe a case in
// its messages.
void PrintTo(const Hit& h, std::ostream* os) { *os << h.tag << (h.open ? " while open" : " while shut"); }

class PlatformHits : public PlatformTest, public ::testing::WithParamInterface<Hit> {};

TEST_P(PlatformHits, TakeTheirShareOnlyWhileOpen) {
  const Hit& h = GetParam();
  ASSERT_TRUE(runToPhase(true));
  // The platform starts shut, so waiting for open first places this case at the start of a later
  // shut phase.
  if (!h.open) {
    ASSERT_TRUE(runToPhase(false));
  }
  state::Scenario_8::lives = 290;
  GameObject& b = bullet(h.tag);
  platform->onOverlapBegin(b);
  EXPECT_EQ(state::Scenario_8::lives, 290 - h.taken);
  EXPECT_EQ(b.isDestroying(), h.bulletGone);
}

// The shield stops the damage but still uses up plain and round bullets. A rocket is never
// destroyed by the platform, open or shut, and an alien bullet does nothing to it.
INSTANTIATE_TEST_SUITE_P(
    Bullets, PlatformHits,
    ::testing::Values(Hit{"PlayerBullet", true, 8, true}, Hit{"PlayerBulletRound", true, 12, true},
                      Hit{"PlayerBulletRocket", true, 18, false}, Hit{"PlayerBullet", false, 0, true},
                      Hit{"PlayerBulletRound", false, 0, true}, Hit{"PlayerBulletRocket", false, 0, false},
                      Hit{"AlienBullet", true, 0, false}));

TEST_F(PlatformTest, FiresPairsOnlyWhileOpenAndLevelWithTheHero) {
  ASSERT_TRUE(runUntil([&] { return platformObject->position().x >= -4; }));
  ASSERT_TRUE(runToPhase(true));
  ASSERT_TRUE(runToPhase(false));
  // These 3 frames and the 110 below stay within the 120 of a two-second phase, so the platform is
  // shut throughout the count. Bullets fired earlier may leave meanwhile, so the number may fall
  // but not grow.
  game().frames(3);
  int inFlight = count("AlienBullet");
  game().frames(110);
  ASSERT_FALSE(platform->fire);
  EXPECT_LE(count("AlienBullet"), inFlight) << "shut: no fire";
  ASSERT_TRUE(runToPhase(true));
  // The first pair: at x + 2, 0.5 and 0.8 below it, flying right.
  uint64_t newest = 0;
  // Serials grow as objects are created, so a bullet above this mark was fired after the platform
  // opened.
  for (GameObject* b : scene().findAllWithTag("AlienBullet")) newest = std::max(newest, b->serial());
  auto fresh = [&] {
    std::vector<GameObject*> out;
    for (GameObject* b : scene().findAllWithTag("AlienBullet"))
      if (b->serial() > newest) out.push_back(b);
    return out;
  };
  ASSERT_TRUE(runUntil([&] { return !fresh().empty(); }, 20));
  auto pair = fresh();
  ASSERT_EQ(pair.size(), 2u);
  Vec3 p = platformObject->position();
  EXPECT_NEAR(pair[0]->position().x, p.x + 2, 0.12f);
  EXPECT_NEAR(pair[0]->position().y, p.y - 0.5f, 0.02f);
  EXPECT_NEAR(pair[1]->position().y, p.y - 0.8f, 0.02f);
  EXPECT_NEAR(pair[0]->angle(), 0, 1e-3f);
  game().frames(60);
  int fired = int(fresh().size());
  // One pair each tenth of a second makes about 10 pairs, or 20 bullets, in a second. The limits
  // of 16 and 22 allow for whole frames.
  EXPECT_GE(fired, 2 * 8) << "a pair every tenth of a second or so";
  EXPECT_LE(fired, 2 * 11);
  // The hero leaves the band: the fire stops while it closes in.
  hero->setPosition(Vec3(4, 2, 0));
  // The platform gets two frames to notice that the hero has left before the bullets are counted.
  game().frames(2);
  size_t before = fresh().size();
  game().frames(3);
  EXPECT_EQ(fresh().size(), before);
}

TEST_F(PlatformTest, BeatenItDropsSixCoinsOnceAndRisesOutOfTheScreen) {
  ASSERT_TRUE(runUntil([&] { return platformObject->position().x >= -4; }));
  state::Scenario_8::lives = 4;
  ASSERT_TRUE(runToPhase(true));
  platform->onOverlapBegin(bullet("PlayerBullet"));
  // A plain bullet takes 8 from the 4 left, and the lives are not held at 0.
  EXPECT_EQ(state::Scenario_8::lives, -4);
  Vec3 p = platformObject->position();
  game().frame();
  auto coins = scene().findAllWithTag("CoinGift");
  ASSERT_EQ(coins.size(), 6u);
  const float offsets[] = {-0.25f, 0.25f, -0.75f, 0.75f, -1.25f, 1.25f};
  // The coins are laid out by turns to the left and right of the middle, half a unit further out
  // with each pair.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(coins[i]->position().x, p.x + offsets[i], 0.05f);
  EXPECT_TRUE(platform->giftSpawned);
  EXPECT_TRUE(platform->killed());
  game().frames(60);
  EXPECT_EQ(scene().countWithTag("CoinGift"), 6) << "only once";
  EXPECT_NEAR(platformObject->position().y, p.y + 3, 0.1f);
  EXPECT_EQ(count("AlienBullet"), 0) << "no fire after the win";
  // The object will be gone by the end of the wait, so it is followed by its serial and not
  // through the pointer.
  uint64_t id = platformObject->serial();
  ASSERT_TRUE(runUntil([&] { return !alive(id); }, 60 * 10));
}

}  // namespace
}  // namespace eg::test
