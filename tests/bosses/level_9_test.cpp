// Level 9: the security gun, the robot bomber, the flying platform, the win by leaving to the
// left, and the autopilot's road through it.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <set>

#include "app/autopilot/autopilot.h"
#include "bosses/horizontal_elevator_flying.h"
#include "bosses/robot_bomber_controller.h"
#include "bosses/scenario_9.h"
#include "bosses/security_gun_controller.h"
#include "bosses/state/scenario_10.h"
#include "bosses/state/scenario_9.h"
#include "core/character.h"
#include "core/class_wide.h"
#include "core/names.h"
#include "core/scene_loader.h"
#include "ground/ground_fixture.h"
#include "support/report_probe.h"
#include "menus/state/page_of_menu_selection.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"

namespace eg::test {
namespace {

// Drives "Level_9" and small staged scenes to check the security gun, the robot bomber, the flying
// platform and the win at the left edge. load() gives the real level after one frame, while
// bomberScene() gives an empty scene holding just a hero and a bomber, so nothing else disturbs
// the bomber's flight. Tests set lives, positions and modes directly, call contact handlers by
// hand, and then step frames to see the result. Deaths are observed through shared stage values or
// a report probe. The last test lets the autopilot play the whole level on ten seeds.
class Level9Test : public GroundTest {
 protected:
  Scenario_9& load(int progress = 10, uint64_t seed = 1) {
    start(seed);
    game().prefs().setInt(key::Progress, progress);
    state::PageOfMenuSelection::isNewSession_7 = false;   // no guide window
    EXPECT_TRUE(game().loadScene("Level_9"));
    game().frame();
    return *scene().find("Scenario")->getComponent<Scenario_9>();
  }
  GameObject& hero() { return *scene().find(obj::Player); }
  SecurityGunController& gun() { return *scene().find("Security Gun")->getComponent<SecurityGunController>(); }

  // A bomber in an empty street with the hero standing at heroX.
  RobotBomberController& bomberScene(Vec2 at, float heroX) {
    // Every call starts a new game, so a bomber or hero obtained from an earlier call must not be
    // used afterwards.
    start();
    Scene& s = game().emptyScene();
    GameObject& h = s.clone(templ("hero"), Vec3(heroX, -2, 0));
    // The empty scene has no ground, so he would fall away without this.
    h.getComponent<Rigidbody>()->setSimulated(false);
    GameObject& b = s.clone(templ("robot_bomber"), Vec3(at, 0));
    game().frame();
    return *b.getComponent<RobotBomberController>();
  }
  // Counts the exit as soon as a loader aimed at the menu exists, which can be before the scene
  // itself has changed.
  bool leavingMenu() {
    if (scene().name() == "Menu") return true;
    for (auto& o : scene().objects())
      if (auto* l = o->getComponent<SceneLoader>(); l && l->sceneName == "Menu") return true;
    return false;
  }
};

TEST_F(Level9Test, TheGunWaitsFiveSecondsThenFiresBurstsAtTheHerosHeight) {
  load();
  float y0 = scene().find("Security Gun")->position().y;
  // Just short of the five seconds of waking; the second stop at 7 leaves two seconds for firing.
  runClockTo(4.9);
  EXPECT_EQ(scene().countWithTag(tag::AlienBullet), 0);
  EXPECT_FLOAT_EQ(scene().find("Security Gun")->position().y, y0) << "it does not move while waking";
  runClockTo(7);
  // This also keeps the loop below from passing merely because there are no bullets to look at.
  EXPECT_GT(scene().countWithTag(tag::AlienBullet), 0);
  // Bullets leave in pairs, level with the hero.
  for (GameObject* b : scene().findAllWithTag(tag::AlienBullet))
    EXPECT_LT(std::fabs(b->position().y - hero().position().y), 0.5f);
}

TEST_F(Level9Test, AGunDestroyedWhileWakingStillFallsAndTheBomberComesTwoSecondsLater) {
  Scenario_9& script = load();
  // One second in, the gun is still waking, the state in which it does not move by itself. Any
  // drop seen below must therefore come from its destruction.
  runClockTo(1);
  gun().lives = 0;
  float y0 = scene().find("Security Gun")->position().y;
  game().frame();
  EXPECT_EQ(state::Scenario_9::stage, 1);
  runFor(0.5);
  ASSERT_NE(scene().find("Security Gun"), nullptr);
  EXPECT_LT(scene().find("Security Gun")->position().y, y0);
  // Together with the 0.5 s above this makes 1.9 s since the death, just before the bomber is due;
  // the next 0.2 s carries the clock past two seconds.
  runFor(1.4);
  EXPECT_EQ(scene().findWithTag(tag::RobotBomber), nullptr) << state::Scenario_9::stage << " " << script.timer;
  runFor(0.2);
  EXPECT_EQ(state::Scenario_9::stage, 2);
  GameObject* bomber = scene().findWithTag(tag::RobotBomber);
  ASSERT_NE(bomber, nullptr);
  EXPECT_GT(bomber->position().y, script.screen.up) << "it comes in from above the top edge";
  runFor(3);
  EXPECT_EQ(scene().find("Security Gun"), nullptr) << "removed below the play area";
}

TEST_F(Level9Test, TheHerosHitsCountByBulletKind) {
  load();
  struct Case { const char* tag; int lives; bool bulletGone; };
  // Starting from 100, a plain bullet takes 10, a round 40 and a rocket everything. The rocket is
  // not used up by the hit, and an alien bullet neither hurts the gun nor disappears.
  const Case cases[] = {{tag::PlayerBullet, 90, true}, {tag::PlayerBulletRound, 60, true},
                        {tag::PlayerBulletRocket, 0, false}, {tag::AlienBullet, 100, false}};
  for (const Case& c : cases) {
    gun().lives = 100;
    GameObject& b = scene().createObject("Shot");
    b.setTag(c.tag);
    gun().onOverlapBegin(b);
    EXPECT_EQ(gun().lives, c.lives) << c.tag;
    EXPECT_EQ(b.isDestroying(), c.bulletGone) << c.tag;
  }
}

TEST_F(Level9Test, TheBomberShadowsTheHeroAndBombsOnlyRightAboveHim) {
  // dxSign is the way the bomber must drift: 1 right, -1 left, 0 for no sideways movement. The
  // last two rows share a start at 10.5 and differ only in the hero's side, so they show that the
  // limit at 10 stops outward flight alone.
  struct Case { Vec2 at; float heroX; float dxSign; bool bombs; const char* what; };
  const Case cases[] = {
      {{-3, 2}, 2, 1, false, "flies towards a hero on its right"},
      {{3, 2}, -2, -1, false, "and on its left"},
      {{0.1f, 2}, 0, 0, true, "right above: only its height changes, and it bombs"},
      {{10.5f, 2}, 14, 0, false, "out beyond 10 it goes no further out"},
      {{10.5f, 2}, 0, -1, false, "but it comes back towards the middle"},
  };
  for (const Case& c : cases) {
    RobotBomberController& b = bomberScene(c.at, c.heroX);
    game().frames(30);
    float dx = b.object().position().x - c.at.x;
    // Multiplying by the sign lets one comparison serve both ways: a drift of -0.5 with sign -1
    // gives 0.5, which is above 0.3.
    if (c.dxSign == 0) EXPECT_NEAR(dx, 0, 0.01f) << c.what;
    else EXPECT_GT(dx * c.dxSign, 0.3f) << c.what;
    // Bombs are watched only where the bomber keeps its x; one on the move could reach the hero
    // during the long watch and bomb him rightly.
    if (c.dxSign != 0) continue;
    // Bombs come at most every 3 s, only while it hangs over the hero.
    std::set<uint64_t> seen;
    // The early start value makes the first gap at least ten seconds, so only gaps between real
    // bombs can become the shortest.
    double lastBomb = -10, shortest = 1e9;
    for (int f = 0; f < 60 * 7; ++f) {
      game().frame();
      for (GameObject* bomb : scene().findAllWithTag(tag::AlienBomb)) {
        // insert() reports false for a serial already in the set, so a bomb is timed only in the
        // frame where it first appears.
        if (!seen.insert(bomb->serial()).second) continue;
        shortest = std::min(shortest, game().time().time() - lastBomb);
        lastBomb = game().time().time();
      }
    }
    EXPECT_EQ(!seen.empty(), c.bombs) << c.what;
    if (seen.size() > 1) {
      // Times are read on whole frames, so 0.05 s, three frames at 60 a second, is allowed below
      // the interval of 3 s.
      EXPECT_GE(shortest, 2.95) << c.what;
    }
  }
}

TEST_F(Level9Test, TheBomberSwallowsAlienBulletsAndPaysItsDeathByLevel) {
  RobotBomberController& b = bomberScene({0, 3}, 4);
  GameObject& alien = scene().createObject("Alien");
  alien.setTag(tag::AlienBullet);
  // Unlike the security gun, the bomber uses up an alien bullet, though it loses no lives by it.
  b.onOverlapBegin(alien);
  EXPECT_EQ(b.lives, 100);
  EXPECT_TRUE(alien.isDestroying());

  RobotBomberController& b10 = bomberScene({0, 3}, 4);
  // The probe has to be added after bomberScene(), which starts a new game.
  ReportProbe* probe = &addReportProbe(game());
  // The level is what the death report carries as its mode, here 10 and in the next test 11.
  b10.level = 10;
  b10.lives = 0;
  // The second frame gives a repeated report the chance to show up, so a count of one means it was
  // sent once.
  game().frames(2);
  ASSERT_EQ(probe->deaths.size(), 1u) << "reported once, to the level it is in";
  EXPECT_EQ(probe->deaths[0].kind, Foe::RobotBomber);
  EXPECT_EQ(probe->deaths[0].mode, 10);
  EXPECT_TRUE(b10.isDestroyed);
  EXPECT_FALSE(b10.leftEye->activeSelf());
  // A dynamic body is subject to gravity, so the wreck can fall.
  EXPECT_EQ(b10.rb->type(), BodyType::Dynamic);
}

TEST_F(Level9Test, AChallengesBomberPaysThirtyAndLetsItsRiderGoBeforeItIsRemoved) {
  RobotBomberController& b = bomberScene({0, 3}, 4);
  ReportProbe* probe = &addReportProbe(game());
  b.level = 11;
  b.rb->setSimulated(false);   // keep it in the air: only the 30 s removal takes it
  // Parenting him by hand puts him in the place of a rider without having to land him there.
  hero().setParent(&b.object());
  b.lives = 0;
  game().frame();
  ASSERT_EQ(probe->deaths.size(), 1u);
  EXPECT_EQ(probe->deaths[0].kind, Foe::RobotBomber);
  EXPECT_EQ(probe->deaths[0].mode, 11);
  // One frame and 29.5 s is still short of the 30 s removal; the further second goes past it.
  runFor(29.5);
  EXPECT_NE(scene().findWithTag(tag::RobotBomber), nullptr);
  runFor(1);
  EXPECT_EQ(scene().findWithTag(tag::RobotBomber), nullptr);
  // He was a child of the bomber, so he outlives it only if he is detached before it is destroyed.
  ASSERT_NE(scene().find(obj::Player), nullptr) << "the rider is not removed with it";
  EXPECT_EQ(hero().parent(), nullptr);
}

TEST_F(Level9Test, ThePlatformShuttlesWaitsAtTheRightEndAndParksInModeTwo) {
  load();
  GameObject& p = *scene().find("Flying Platform");
  auto& e = *p.getComponent<HorizontalElevatorFlying>();
  p.setPosition(Vec2(0, -2.6f));
  e.movementDirection = 1;
  // Direction 0 means the platform is standing at its right end. It must get there within 120
  // frames.
  ASSERT_TRUE([&] { for (int i = 0; i < 120 && e.movementDirection != 0; ++i) game().frame(); return e.movementDirection == 0; }());
  EXPECT_GT(p.position().x, 0.5f);
  // The two runs bracket the wait: still standing after 1.9 s, on its way left after 2.1 s.
  runFor(1.9);
  EXPECT_EQ(e.movementDirection, 0);
  runFor(0.2);
  EXPECT_EQ(e.movementDirection, -1);
  // Just past the left end it turns round in a single frame, without the wait it makes on the
  // right.
  p.setPosition(Vec2(-12.05f, -2.6f));
  game().frame();
  EXPECT_EQ(e.movementDirection, 1);

  // In mode 2 the platform comes to rest near x 9.45 and its direction stays 0, which is why the
  // first contact below gives no push.
  e.mode = 2;
  p.setPosition(Vec2(11, -2.6f));
  runFor(3);
  EXPECT_NEAR(p.position().x, 9.45f, 0.05f);
  EXPECT_EQ(e.movementDirection, 0);

  // The push it gives a hero standing on it; none while parked.
  e.onContactContinue(hero());
  EXPECT_EQ(hero().getComponent<Character>()->velocityShift, 0);
  // The push follows the direction of travel, so moving left gives a negative shift. It must be
  // cleared when contact ends, or the hero would keep drifting after stepping off.
  e.movementDirection = -1;
  e.onContactContinue(hero());
  EXPECT_FLOAT_EQ(hero().getComponent<Character>()->velocityShift, -1.05f);
  e.onContactEnd(hero());
  EXPECT_EQ(hero().getComponent<Character>()->velocityShift, 0);
}

TEST_F(Level9Test, OnlyARealBomberSettlesOnThePlatformAndARiderGoesWithIt) {
  load();
  GameObject& p = *scene().find("Flying Platform");
  auto& e = *p.getComponent<HorizontalElevatorFlying>();
  // This variant shares the bomber's tag, so the platform cannot go by the tag alone when it takes
  // on a passenger.
  GameObject& variant = scene().clone(templ("flying_robot_bomber"), Vec3(0, 3, 0));
  e.onContactBegin(variant);
  EXPECT_EQ(variant.parent(), nullptr) << "the flying robot's bomber variant carries the tag too";
  GameObject& bomber = scene().clone(templ("robot_bomber"), Vec3(0, 3, 0));
  auto& b = *bomber.getComponent<RobotBomberController>();
  e.onContactBegin(bomber);
  EXPECT_EQ(bomber.parent(), &p);
  EXPECT_TRUE(b.onElevator);
  // The hero now hangs under the bomber and the bomber under the platform, so the platform's
  // movement carries both. Each end of contact undoes one link.
  b.onContactBegin(hero());
  EXPECT_EQ(hero().parent(), &bomber);
  b.onContactEnd(hero());
  EXPECT_EQ(hero().parent(), nullptr);
  e.onContactEnd(bomber);
  EXPECT_EQ(bomber.parent(), nullptr);
  EXPECT_FALSE(b.onElevator);
}

TEST_F(Level9Test, LeavingToTheLeftWinsOnceAndOnlyForALivingHero) {
  struct Case { int progress; int lives; bool win; int after; };
  // Leaving raises progress to 11 at least: 10 becomes 11 and 12 stays. A hero with no lives gets
  // neither the win nor the progress.
  const Case cases[] = {{10, 100, true, 11}, {12, 100, true, 12}, {10, 0, false, 10}};
  for (const Case& c : cases) {
    // A won case leaves isSleep true, which would spoil the last row, where false is expected.
    resetSharedState();
    Scenario_9& script = load(c.progress);
    hero().getComponent<Rigidbody>()->setSimulated(false);
    state::Character::lives = c.lives;
    hero().setPosition(Vec2(-10.5f, 0));
    // A second frame past the edge must not count again, or progress would go from 10 to 12.
    game().frames(2);
    EXPECT_EQ(script.isWin, c.win) << c.lives;
    EXPECT_EQ(game().prefs().getInt(key::Progress), c.after) << c.progress;
    EXPECT_EQ(state::Character::isSleep.get(), c.win);
  }
}

TEST_F(Level9Test, AutopilotWinsFromProgressTenOnEverySeed) {
  const int kSeeds = 10;
  int wins = 0;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    resetSharedState();
    Scenario_9* script = &load(10, seed);
    installAutopilot(game());
    double winAt = 0;
    bool won = false, menu = false;
    for (int f = 0; f < 60 * 120 && !menu; ++f) {
      game().frame();
      // The script pointer dies with its scene, so the scene's name is checked before script is
      // read.
      if (scene().name() != "Level_9") { menu = scene().name() == "Menu"; break; }
      if (!won && script->isWin) {
        won = true;
        winAt = game().time().time();
        EXPECT_EQ(game().prefs().getInt(key::Progress), 11) << "seed " << seed;
      }
      // The loader alone is enough to end the run, which is why the win is recorded above this
      // line.
      menu = leavingMenu();
      if (state::Character::lives <= 0) break;
    }
    std::printf("[ seed %llu ] %s in %.1f s of game time, %s\n", (unsigned long long)seed, won ? "won" : "lost",
                winAt, menu ? "menu" : "no exit");
    wins += won && menu;
  }
  EXPECT_EQ(wins, kSeeds);
}

}  // namespace
}  // namespace eg::test
