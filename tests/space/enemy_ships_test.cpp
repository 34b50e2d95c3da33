// The alien ships of the space battle: their shared flight and dodge, aimed blasters, death once
// with its coin and count, rams and comets, leaving on the right, and the bomber's bomb.
#include <gtest/gtest.h>

#include <cmath>

#include "space/scenario_7.h"
#include "support/report_probe.h"
#include "platform/scene/handle.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "space/bomb.h"
#include "space/bomber_controller.h"
#include "space/fighter_controller.h"
#include "space/space_fixture.h"
#include "space/star_bike_controller.h"
#include "space/state/space_ship_controller.h"

namespace eg::test {
namespace {

using Ship = state::SpaceShipController;

// Shared ground for the tests below: a battle scene at 0.02 s a frame, the player's ship pinned in
// place, and one alien cloned in per test. A test lets the alien run a frame, sets its attack or
// lives by hand, steps the game on, and then reads the outcome from the controller's fields, from
// counts of tagged objects and from the static Ship and Scenario_7 counters.
class EnemyShipsTest : public SpaceTest {
 protected:
  void SetUp() override {
    SpaceTest::SetUp();
    ASSERT_TRUE(load("space_battle.json"));
    // The deaths and exits tested below lower Scenario_7::lives, so the level's table has to be in
    // place before an alien is cloned.
    addLevelTable<Scenario_7>(game(), "Scenario_7Table");   // the ships pay into level 7
    // The right edge is set by hand because the exit test places its ships relative to it.
    state::Scenario_7::right = 8.8889f;
    game().frames(2);
    // The ship stays where the test puts it.
    ship().getComponent<Rigidbody>()->setConstraints(true, true, true);
  }
  // T must be a controller that the named template carries, as the pointer is dereferenced at
  // once. The reference is good only while the clone lives, so tests that outlast the object watch
  // it through a Handle.
  template <class T>
  T& spawn(const char* templ, Vec3 at) {
    auto* s = clone(templ, at).getComponent<T>();
    return *s;
  }
  void bolt(Vec3 at) { clone("bullet_ship", at, 180); }
  int coins() { return scene().countWithTag("CoinGift"); }
  int bolts() { return scene().countWithTag("PlayerBullet"); }
};

TEST_F(EnemyShipsTest, TheWayOutDependsOnTheTwoHeightsAlone) {
  // The pairs pin the rule: a height gap of 4 or more gives 0 (2 against 6), while 3.9 still gives
  // a direction. Closer than that, above the ship gives 1 (3 against 2), and level or below gives
  // -1. The value in now differs between cases without changing this.
  struct Case { float me, ship; int8_t now; int8_t out; };
  const Case cases[] = {{2, 2, 1, -1}, {6.5f, 2, 0, 0}, {3, 2, 0, 1}, {2, 5.9f, 1, -1}, {2, 6, -1, 0}, {-1, 1, 1, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(BomberController::StarShipExit(c.me, c.ship, c.now), c.out) << c.me << " " << c.ship;
}

TEST_F(EnemyShipsTest, AShipFliesRightAtItsSpeedAndDodgesTheShipWhenClose) {
  auto& f = spawn<FighterController>("fighter", {-12, 2, 0});
  game().frame();
  f.attack = false;
  const Vec3 p = f.object().position();
  // 50 frames of 0.02 s make one second, so the distance covered reads directly as the speed.
  game().frames(50);
  EXPECT_NEAR(f.object().position().x - p.x, 5, 0.15f) << "5 units a second";
  EXPECT_NEAR(f.object().position().y, 2, 1e-3) << "far from the ship it keeps its height";
  // Within 4.5 units left of the ship and 4 of its height it turns away at 5 a second.
  auto& g = spawn<FighterController>("fighter", {-1, 2, 0});
  game().frames(2);
  g.attack = false;
  const float y = g.object().position().y;
  // 10 frames x 0.02 s x 5 units a second gives the 1.0 expected below.
  game().frames(10);
  EXPECT_EQ(g.verticalShip, 1);
  EXPECT_NEAR(g.object().position().y - y, 1.0f, 0.15f);
}

TEST_F(EnemyShipsTest, AnAttackingFighterTurnsBothBlastersToTheShipAndFiresEveryFifthOfASecond) {
  auto& f = spawn<FighterController>("fighter", {-5, -2, 0});
  game().frame();
  f.attack = true;
  f.object().getComponent<Rigidbody>()->setSimulated(false);   // hold it at its post
  GameObject& gun = *f.top.gun;
  // Both angles are taken before the frame, since the turn is measured against what was left then:
  // 0.02 x 20 = 0.4, so a gap of 50 degrees would close by 20.
  const float wanted = angleOf(ship().position().xy() - gun.position().xy());
  const float before = gun.angle();
  game().frame();
  // One frame turns it by frame time x 20 of what is left.
  EXPECT_NEAR(deltaAngle(before, gun.angle()), deltaAngle(before, wanted) * 0.02f * 20, 0.5f);
  ASSERT_TRUE(runUntil([&] { return scene().countWithTag("AlienBullet") > 0; }, 60));
  EXPECT_TRUE(f.top.looking && f.bottom.looking);
  auto shots = scene().findAllWithTag("AlienBullet");
  EXPECT_EQ(shots.size(), 2u) << "one from each blaster";
  for (auto* b : shots) EXPECT_LT(std::fabs(deltaAngle(b->angle(), angleOf(ship().position().xy() - b->position().xy()))), 2);
  // The rhythm: about 0.2 s between shots of each blaster.
  int frames = 0;
  const int n = scene().countWithTag("AlienBullet");
  // Starts right after a shot, so the frames counted span one full interval: 10 to 12 frames are
  // 0.2 to 0.24 s. The cap of 60 ends the loop if no shot comes, and the upper bound then fails.
  while (scene().countWithTag("AlienBullet") == n && frames < 60) { game().frame(); ++frames; }
  EXPECT_GE(frames, 10);
  EXPECT_LE(frames, 12);
}

TEST_F(EnemyShipsTest, AFighterThatDoesNotAttackNeverTurnsOrFires) {
  auto& f = spawn<FighterController>("fighter", {-5, -2, 0});
  game().frame();
  f.attack = false;
  f.object().getComponent<Rigidbody>()->setSimulated(false);
  game().frames(60);
  EXPECT_EQ(scene().countWithTag("AlienBullet"), 0);
  // The local angle shows that the blaster never turned relative to its ship.
  EXPECT_FLOAT_EQ(f.top.gun->localAngle(), 0);
  EXPECT_FLOAT_EQ(f.bottom.gun->localAngle(), 0);
}

TEST_F(EnemyShipsTest, FiveBoltsKillAFighterOnceWithItsCoinItsPartsAndItsCount) {
  auto& f = spawn<FighterController>("fighter", {-6, -3, 0});
  game().frame();
  f.attack = false;
  // The handle turns false once the fighter is removed, which makes it the only thing still fit to
  // read at the end of the test.
  Handle h(f.object());
  for (int i = 0; i < 5; ++i) {
    // Each bolt starts at the fighter's current position because the fighter keeps flying between
    // frames.
    bolt(f.object().position());
    game().frame();
  }
  EXPECT_LE(f.lives, 0);
  EXPECT_EQ(bolts(), 0);
  EXPECT_EQ(coins(), 1);
  EXPECT_EQ(f.body->getComponent<SpriteRenderer>()->sprite->name, "explosion");
  const Vec3 wing = f.wingTop->localPosition();
  bolt(f.object().position());
  game().frame();
  EXPECT_EQ(bolts(), 1) << "a bolt that finds a wreck flies on";
  EXPECT_GT(f.wingTop->localPosition().y, wing.y) << "the parts fly apart";
  // The coin is there at once, but the count waits: still 100 here, and 100 - 3 = 97 after the
  // explosion.
  EXPECT_EQ(state::Scenario_7::lives, 100);
  runFor(0.3);
  EXPECT_FALSE(f.body->activeSelf());
  EXPECT_FALSE(f.object().getComponent<Rigidbody>()->isSimulated());
  EXPECT_EQ(state::Scenario_7::lives, 97);
  runFor(2);
  EXPECT_EQ(state::Scenario_7::lives, 97) << "counted once";
  EXPECT_EQ(coins(), 1);
  // 0.3 + 2 + 8 s passes the 10 s mark.
  runFor(8);
  EXPECT_FALSE(h) << "gone 10 s after its death";
}

TEST_F(EnemyShipsTest, TwoBoltsInOneStepKillAStarBikeAndTheSecondFliesOn) {
  auto& b = spawn<StarBikeController>("star_bike", {-6, -3, 0});
  game().frame();
  b.attack = false;
  // Just enough for one bolt, so the second meets a wreck within the same step.
  b.lives = 50;
  bolt(b.object().position());
  bolt(b.object().position());
  game().frame();
  EXPECT_EQ(b.lives, 0);
  EXPECT_EQ(bolts(), 1);
  EXPECT_EQ(coins(), 1);
  auto* own = b.object().getComponent<SpriteRenderer>();
  EXPECT_EQ(own->sprite->name, "explosion") << "the bike shows it on its own picture";
  runFor(0.32);
  EXPECT_EQ(own->sprite, nullptr);
  EXPECT_EQ(state::Scenario_7::lives, 99);
}

TEST_F(EnemyShipsTest, ARamCostsTheShipTenOnceAndKillsTheRammer) {
  auto& f = spawn<FighterController>("fighter", {ship().position().x - 2.2f, 0.2f, 0});
  game().frame();
  f.attack = false;
  ASSERT_TRUE(runUntil([&] { return f.lives <= 0; }, 30));
  EXPECT_EQ(Ship::lives, 90);
  EXPECT_EQ(coins(), 1);
  // The wreck is pushed on into the ship: no second ram.
  game().frames(10);
  // Calls the contact handler directly, so a repeated touch is certain rather than left to the
  // physics.
  f.onContactBegin(ship());
  EXPECT_EQ(Ship::lives, 90);
  runFor(0.35);
  EXPECT_EQ(state::Scenario_7::lives, 97);
}

TEST_F(EnemyShipsTest, ACometKillsAStarBike) {
  auto& b = spawn<StarBikeController>("star_bike", {-3, -3, 0});
  game().frame();
  b.attack = false;
  b.object().getComponent<Rigidbody>()->setSimulated(true);
  clone("kometa", {-6, -3, 0});
  ASSERT_TRUE(runUntil([&] { return b.lives <= 0; }, 60));
  EXPECT_EQ(b.lives, 0);
  game().frame();
  EXPECT_EQ(coins(), 1);
}

TEST_F(EnemyShipsTest, ShipsLeavingOnTheRightCountByKind) {
  struct Case { const char* templ; int value; };
  for (const Case& c : {Case{"fighter", 3}, Case{"star_bike", 1}, Case{"bomber", 3}}) {
    // Reset for each kind, as the count is static and would carry over from the previous one.
    state::Scenario_7::lives = 100;
    GameObject& o = clone(c.templ, {state::Scenario_7::right + 1.95f, -4.5f, 0});
    Handle h(o);
    ASSERT_TRUE(runUntil([&] { return !h; }, 30)) << c.templ;
    EXPECT_EQ(state::Scenario_7::lives, 100 - c.value) << c.templ;
    // Leaving pays no coin, unlike being shot down.
    EXPECT_EQ(coins(), 0);
  }
}

TEST_F(EnemyShipsTest, ABomberClimbsToTheShipReleasesItsBombAndTheBombFliesOn) {
  auto& b = spawn<BomberController>("bomber", {-8, -3, 0});
  game().frame();
  EXPECT_EQ(b.verticalShip, 1) << "below the ship and far: it climbs";
  ASSERT_TRUE(runUntil([&] { return b.isShot; }, 120));
  EXPECT_GT(b.object().position().x, -4);
  EXPECT_LT(std::fabs(b.object().position().y - ship().position().y), 0.5f + 0.1f);
  GameObject* bomb = b.bomb.get();
  ASSERT_NE(bomb, nullptr);
  game().frames(2);
  EXPECT_EQ(bomb->parent(), nullptr) << "it goes by itself";
  const float x = bomb->position().x;
  // 10 frames x 0.02 s x 10 units a second = 2 units.
  game().frames(10);
  EXPECT_NEAR(bomb->position().x - x, 2, 0.05f) << "10 units a second";
}

TEST_F(EnemyShipsTest, ABombThatStrikesWhileHangingBurstsOnceAndTheBomberDiesWithoutIt) {
  auto& b = spawn<BomberController>("bomber", {-8, 4.5f, 0});
  game().frame();
  GameObject& bombObject = *b.bomb.get();
  auto* bomb = bombObject.getComponent<Bomb>();
  // The ship touches the hanging bomb.
  ship().getComponent<SpaceShipController>()->onContactBegin(bombObject);
  ship().getComponent<SpaceShipController>()->onContactBegin(bombObject);
  // Two contacts but one charge of 20: 100 - 20 = 80.
  EXPECT_EQ(Ship::lives, 80) << "a bursting bomb strikes once";
  EXPECT_TRUE(bomb->isTouch);
  game().frame();
  EXPECT_TRUE(bomb->bang->activeSelf());
  EXPECT_FLOAT_EQ(bombObject.getComponent<SpriteRenderer>()->color.a, 0);
  runFor(0.55);
  EXPECT_FALSE(b.bomb) << "burst and gone";
  // Its bomber dies later: nothing is left to release.
  b.lives = 0;
  game().frames(3);
  // The release is marked as done even with no bomb left, and the death still completes.
  EXPECT_TRUE(b.isShot);
  EXPECT_TRUE(b.isDestroyed);
}

TEST_F(EnemyShipsTest, ADyingBomberLetsItsBombGo) {
  auto& b = spawn<BomberController>("bomber", {-8, 4.5f, 0});
  game().frame();
  // A copy of the handle follows the bomb itself, whatever becomes of the bomber and its field.
  Handle bomb = b.bomb;
  b.lives = 0;
  game().frames(2);
  ASSERT_TRUE(bomb);
  EXPECT_TRUE(bomb->getComponent<Bomb>()->isStart);
  EXPECT_EQ(bomb->parent(), nullptr);
  Handle h(bomb.get());
  // From x = -8 to 25 is 33 units, about 3.3 s or 165 frames at 10 units a second, well within the
  // limit of 300.
  ASSERT_TRUE(runUntil([&] { return !h; }, 60 * 5));
  EXPECT_TRUE(true) << "removed past x = 25";
}

}  // namespace
}  // namespace eg::test
