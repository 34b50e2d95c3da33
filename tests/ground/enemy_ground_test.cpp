// The foot soldier: hits, the stop distance, the firing rhythm, the death payments and gifts.
#include <gtest/gtest.h>

#include <set>

#include "core/character.h"
#include "core/class_wide.h"
#include "ground/enemy_ground.h"
#include "ground/ground_fixture.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/services/settings.h"
#include "platform/render/ui.h"
#include "support/report_probe.h"

namespace eg::test {
namespace {

// Puts foot soldiers on a plain street and checks how they take hits, walk, fire and die. Each
// test calls street() first, which starts a game and creates the level probe, then clones a
// soldier, adjusts its fields and steps frames. Deaths are read from the probe and gifts are
// counted by tag. Tests that loop over cases build a new street for each one and tear it down
// themselves, since lives, clock and reports must start afresh.
class SoldierTest : public GroundTest {
 protected:
  // A street whose top is the street line, and a hero stand-in (only its position is read).
  void street(uint64_t seed = 1) {
    start(seed);
    game().emptyScene("Street");
    GameObject& g = scene().newObject("Street", nullptr);
    g.setLayer(game().settings().layerIndex("Ground"));
    // With a height of 1 centred at -3.1, the surface lies at -3.1 + 0.5 = -2.6. The width of 60
    // spans x -30 to 30, so a soldier moved to x 40 has no street under it.
    g.setLocalPosition({0, -3.1f, 0});
    static_cast<BoxCollider&>(scene().newComponent(g, "BoxCollider")).size = {60, 1};
    // The layer, position and collider size are filled in before this call starts the object.
    scene().startNewObjects(g);
    player = &scene().createObject("Player");
    player->setTag("Player");
    player->setLocalPosition({6, -2.0f, 0});
    level = &addReportProbe(game());
  }
  // Deaths the soldiers reported to their level.
  size_t deaths() const { return level->deaths.size(); }
  EnemyGround& soldier(Vec3 at, const char* tmpl = "enemy_soldier") {
    GameObject& o = clone(tmpl, at);
    return *o.getComponent<EnemyGround>();
  }
  GameObject& bullet(const char* tag) {
    GameObject& b = scene().createObject("Bullet");
    b.setTag(tag);
    return b;
  }
  // Counts objects, not drops: a drop of two coins gives 2.
  int gifts() {
    return scene().countWithTag("CoinGift") + scene().countWithTag("BulletsGift") +
           scene().countWithTag("AspirineGift");
  }
  GameObject* player = nullptr;
  ReportProbe* level = nullptr;
};

TEST_F(SoldierTest, EachBulletKindTakesItsDamageAndOnlyRocketsFlyOn) {
  struct Case { const char* tag; int lives; bool destroyed; };
  // Lives start at 100 and are not clamped: one simple bullet leaves 75, a round 0 and a rocket
  // -100. The last two tags do no damage and are not used up.
  const Case cases[] = {
      {"PlayerBullet", 75, true}, {"PlayerBulletRound", 0, true}, {"PlayerBulletRocket", -100, false},
      {"AlienBullet", 100, false}, {"CoinGift", 100, false}};
  for (const Case& c : cases) {
    street();
    EnemyGround& e = soldier({0, -1.9f, 0});
    game().frame();
    GameObject& b = bullet(c.tag);
    e.onOverlapBegin(b);
    EXPECT_EQ(e.lives, c.lives) << c.tag;
    EXPECT_EQ(b.isDestroying(), c.destroyed) << c.tag;
    // The framework calls TearDown again after the test body, so it has to tolerate a second call.
    TearDown();
  }
}

TEST_F(SoldierTest, StopsExactlyAtItsDistanceAndWalksAHairFurther) {
  street();
  EnemyGround& e = soldier({0, -1.9f, 0});
  game().frame();   // first frame: the random 1..2 is added to the stop distance
  ASSERT_GE(e.playerOffset, 4.0f);
  ASSERT_LE(e.playerOffset, 5.0f);
  // The hero stands exactly at the stop distance, which still counts as near enough: the soldier
  // halts but turns left. Calling groundAI directly avoids a frame that could change the distance.
  // One hundredth further out, on the other side, it walks again.
  player->setLocalPosition({-e.playerOffset, -2.0f, 0});
  e.groundAI();
  EXPECT_EQ(e.horizontal, 0);
  EXPECT_EQ(e.shotAngle, 180);
  EXPECT_FLOAT_EQ(e.offset, -0.9f);
  player->setLocalPosition({e.playerOffset + 0.01f, -2.0f, 0});
  e.groundAI();
  EXPECT_EQ(e.horizontal, 1);
  EXPECT_EQ(e.shotAngle, 0);
  EXPECT_FLOAT_EQ(e.offset, 0.9f);
  // Walking it reaches the hero's side at no more than its top speed.
  player->setLocalPosition({10, -2.0f, 0});
  runFor(3);
  EXPECT_GT(e.object().position().x, 1.0f);
  EXPECT_LE(std::fabs(e.object().getComponent<Rigidbody>()->velocity().x), e.speed + 1e-3f);
}

TEST_F(SoldierTest, OnARoofItPatrolsItsSideWithAnUnmirroredMuzzle) {
  street();
  GameObject& roof = scene().newObject("Roof", nullptr);
  roof.setLayer(game().settings().layerIndex("Ground"));
  roof.setLocalPosition({0, 1.95f, 0});
  static_cast<BoxCollider&>(scene().newComponent(roof, "BoxCollider")).size = {20, 0.3f};
  scene().startNewObjects(roof);
  for (int side : {-1, 1}) {
    EnemyGround& e = soldier({float(side) * 3, 2.8f, 0});
    e.onRoof = true;
    e.roofSide = int8_t(side);
    float x0 = e.object().position().x;
    runFor(1.5);
    EXPECT_TRUE(e.upMode);
    EXPECT_EQ(e.horizontal, side);
    // On the street a soldier facing left has offset -0.9. On the roof both sides expect 0.9, and
    // only shotAngle tells left from right.
    EXPECT_FLOAT_EQ(e.offset, 0.9f);
    EXPECT_EQ(e.shotAngle, side < 0 ? 180 : 0);
    // Multiplying by the side makes outward movement positive for both: from -3 to -3.5 is -0.5 *
    // -1 = 0.5.
    EXPECT_EQ((e.object().position().x - x0) * float(side) > 0.3f, true) << side;
  }
}

TEST_F(SoldierTest, BlasterFiresEveryShotIntervalInItsPhaseOnlyWhenTheHeroIsLevel) {
  struct Case { float heroDy; bool blaster; int minShots, maxShots, afterPhase; };
  // First firing phase 2.5 s .. 5 s: a blaster fires about 2.5 / 0.15 times, a non-blaster once.
  // A non-blaster clears its own phase with its shot, so the toggle at 5 s starts another one.
  const Case cases[] = {{0.5f, true, 13, 16, 0}, {1.2f, true, 0, 0, 0}, {0.5f, false, 1, 1, 1}};
  for (const Case& c : cases) {
    street();
    EnemyGround& e = soldier({0, -1.9f, 0});
    e.isBlaster = c.blaster;
    // Only the height gap differs between the blaster cases: 0.5 counts as level and 1.2 does not.
    player->setLocalPosition({-5, -1.9f + c.heroDy, 0});
    // The hero is 5 units away, well inside 100, and the random amount added in the first frame
    // only widens that.
    e.playerOffset = 100;   // stands still
    auto* sound = e.blasterShotSound;
    ASSERT_NE(sound, nullptr);
    runClockTo(2.45);
    EXPECT_EQ(sound->playCount(), 0) << "the rhythm starts with a pause";
    runClockTo(4.95);
    EXPECT_GE(sound->playCount(), c.minShots) << c.heroDy << " blaster " << c.blaster;
    EXPECT_LE(sound->playCount(), c.maxShots) << c.heroDy << " blaster " << c.blaster;
    int inPhase = sound->playCount();
    runClockTo(5.05);
    // The step from 4.95 to 5.05 s straddles the toggle. A non-blaster goes from 1 shot to 2 here,
    // while a blaster may add at most one last shot.
    int atToggle = sound->playCount();
    EXPECT_LE(atToggle - inPhase, 1);
    runClockTo(7.45);
    EXPECT_EQ(sound->playCount(), atToggle) << "the pause fires nothing";
    if (!c.blaster) {
      EXPECT_EQ(atToggle, inPhase + c.afterPhase);
    }
    TearDown();
  }
}

TEST_F(SoldierTest, NonBlasterOutOfRangeAtThePhaseStartSkipsTheWholePhase) {
  street();
  EnemyGround& e = soldier({0, -1.9f, 0});
  e.isBlaster = false;
  e.playerOffset = 100;
  player->setLocalPosition({-5, 3, 0});   // too high when the phase begins
  runClockTo(2.6);
  // The hero is level again only 0.1 s into the phase, yet no shot follows, so a non-blaster
  // decides at the start of the phase and does not look again.
  player->setLocalPosition({-5, -1.9f, 0});
  runClockTo(4.9);
  EXPECT_EQ(e.blasterShotSound->playCount(), 0);
}

TEST_F(SoldierTest, ItsDeathIsReportedToItsLevelOnceWithItsDeathMode) {
  for (uint8_t mode : {1, 2, 3, 4, 5, 7}) {
    resetSharedState();
    street();
    EnemyGround& e = soldier({0, -1.9f, 0});
    e.deathMode = mode;
    game().frame();
    // Four hits of 25 bring 100 lives to 0. Calling onOverlapBegin directly bypasses the collider,
    // so the later rocket reaches the dead soldier even with its capsule disabled, and the single
    // report depends on the soldier's own state.
    for (int i = 0; i < 4; ++i) e.onOverlapBegin(bullet("PlayerBullet"));
    game().frames(30);
    e.onOverlapBegin(bullet("PlayerBulletRocket"));   // hits after death pay nothing more
    game().frames(30);
    ASSERT_EQ(deaths(), 1u) << int(mode);
    const EnemyReport& r = level->deaths[0];
    EXPECT_EQ(r.kind, Foe::FootSoldier);
    EXPECT_EQ(r.mode, mode);
    EXPECT_NEAR(r.at.x, 0, 0.5f);
    EXPECT_EQ(r.at.z, 0);
    EXPECT_TRUE(e.killed());
    EXPECT_FALSE(e.object().getComponent<Rigidbody>()->isSimulated());
    EXPECT_FALSE(e.object().getComponent<CapsuleCollider>()->isEnabled());
    TearDown();
  }
}

TEST_F(SoldierTest, DropsOneGiftOfFourKindsAndFadesAwayAfterDeath) {
  std::set<std::string> outcomes;
  // The kind of gift is random, so many seeds are needed to meet all four outcomes. The set
  // collects the distinct ones.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    street(seed);
    EnemyGround& e = soldier({0, -1.9f, 0});
    game().frame();
    e.lives = 0;
    game().frame();
    int coins = scene().countWithTag("CoinGift");
    int n = gifts();
    // Two coins are the only drop that may leave two gifts; a mixed pair fails.
    EXPECT_TRUE(n == 1 || (n == 2 && coins == 2)) << "seed " << seed << ": " << n << " gifts";
    outcomes.insert(coins == 2 ? "two coins" : coins == 1 ? "coin"
                    : scene().countWithTag("AspirineGift") ? "aspirin" : "bullets");
    EXPECT_GE(e.x, -0.5f);
    EXPECT_LE(e.x, 0.5f);
    if (seed == 1) {
      // The checks fall at about 1.4 s, 4.4 s and 9.4 s after death: before the fade, during it
      // and after removal. This pointer must not be read after the last wait, because the object
      // is gone by then.
      GameObject* self = &e.object();
      runFor(1.4);
      EXPECT_FLOAT_EQ(e.alpha, 1.0f) << "still for 1.5 s";
      runFor(3);
      EXPECT_LT(e.alpha, 1.0f);
      EXPECT_GT(self->position().y, -1.9f + 1.0f) << "floats up";
      runFor(5);
      EXPECT_EQ(scene().countWithTag("Enemy"), 0) << "gone about 6.5 s after death";
    }
    TearDown();
  }
  EXPECT_EQ(outcomes.size(), 4u);
}

TEST_F(SoldierTest, FallingBelowTheLevelKillsAndPays) {
  street();
  EnemyGround& e = soldier({30, -1.9f, 0});
  e.deathMode = 2;
  game().frame();
  e.object().getComponent<Rigidbody>()->setSimulated(true);
  e.object().setPosition(Vec3(40, -9, 0));
  game().frames(3);
  // No bullet is involved: the fall itself takes lives to 0, and the report follows within the
  // three frames.
  EXPECT_EQ(e.lives, 0);
  EXPECT_EQ(deaths(), 1u);
}

TEST_F(SoldierTest, KilledAboveTheTopItIsRemovedButStillPaysAndDrops) {
  street();
  EnemyGround& e = soldier({30, 7.5f, 0});
  e.deathMode = 2;
  game().frame();
  e.object().setPosition(Vec3(30, 7.5f, 0));
  e.onOverlapBegin(bullet("PlayerBulletRound"));
  // Payment is checked after this frame and removal after the next, so the soldier must report and
  // drop its gift before it disappears.
  game().frame();
  EXPECT_EQ(deaths(), 1u);
  EXPECT_GE(gifts(), 1);
  game().frame();
  EXPECT_EQ(scene().countWithTag("Enemy"), 0);
}

TEST_F(SoldierTest, SwitchedOffItOnlyTakesHitsAndAHeroWithoutLivesFreezesIt) {
  street();
  EnemyGround& e = soldier({0, -1.9f, 0});
  e.isOn = false;
  e.deathMode = 2;
  game().frame();
  for (int i = 0; i < 4; ++i) e.onOverlapBegin(bullet("PlayerBullet"));
  game().frames(20);
  // Hits still lower lives while the soldier is off, but the death stays pending. Turning it on is
  // not enough while the hero has 0 lives; once both conditions hold, the pending death is
  // reported once.
  EXPECT_EQ(e.lives, 0);
  EXPECT_EQ(deaths(), 0u) << "nothing paid while switched off";
  EXPECT_EQ(gifts(), 0);
  e.isOn = true;
  state::Character::lives = 0;
  game().frames(20);
  EXPECT_EQ(deaths(), 0u) << "frozen while the hero has no lives";
  state::Character::lives = 10;
  game().frames(2);
  EXPECT_EQ(deaths(), 1u);
}

TEST_F(SoldierTest, BigGunSoldierBehavesTheSame) {
  street();
  // The same component comes from another template, so four hits of 25 must again empty 100 lives.
  EnemyGround& e = soldier({0, -1.9f, 0}, "enemy_soldier_big_gun");
  EXPECT_EQ(e.object().tag(), "Enemy");
  EXPECT_TRUE(e.isBlaster);
  EXPECT_EQ(e.lives, 100);
  for (int i = 0; i < 4; ++i) e.onOverlapBegin(bullet("PlayerBullet"));
  EXPECT_EQ(e.lives, 0);
}

}  // namespace
}  // namespace eg::test
