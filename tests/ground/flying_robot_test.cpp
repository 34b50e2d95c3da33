// The flying robot, the smooth turn it shares with later turrets, and the robot spawner.
#include <gtest/gtest.h>

#include <cmath>

#include "core/class_wide.h"
#include "core/character.h"
#include "core/look_at.h"
#include "core/robot_spawn.h"
#include "core/screen_bounds.h"
#include "ground/flying_robot.h"
#include "ground/ground_fixture.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"
#include "support/report_probe.h"

namespace eg::test {
namespace {

// Checks the turning helpers, the flying robot from approach to wreck, and the function that
// spawns robots in pairs. It runs a game of its own with a fixed seed and frame time, and its
// game(), scene(), templ() and runFor() work on that game in place of the inherited ones. A test
// clones a robot, sets fields such as ground, offset and sceneNumber, and steps frames. The probe
// created in SetUp collects the reported deaths.
class RobotTest : public GroundTest {
 protected:
  void SetUp() override {
    GroundTest::SetUp();
    GameConfig cfg;
    cfg.seed = 5;
    // The turn tests rely on this value: speed 10 * 0.02 s = 0.2, the fifth of the remaining angle
    // taken per call.
    cfg.fixedFrameTime = 0.02f;
    game_.start(cfg);
    game().emptyScene("Robots");
    level = &addReportProbe(game());
    player = &scene().createObject("Player");
    player->setLocalPosition({0, -1.8f, 0});
  }
  Game& game() { return *game_; }
  Scene& scene() { return game_->scene(); }
  Template templ(const std::string& name) { return SceneProbe(*game_).templ(name); }
  FlyingRobot& robot(Vec3 at, const char* name = "flying_robot") {
    return *scene().clone(templ(name), at).getComponent<FlyingRobot>();
  }
  // Steps whole frames, so it can end up to one frame late. It has no frame limit, so game time
  // must be advancing or it never returns.
  void runFor(double s) {
    double until = game_->time().time() + s;
    while (game_->time().time() < until) game_->frame();
  }
  int gifts() {
    return scene().countWithTag("CoinGift") + scene().countWithTag("BulletsGift") +
           scene().countWithTag("AspirineGift");
  }
  GameObject& bulletTagged(const char* tag) {
    GameObject& b = scene().createObject("Bullet");
    b.setTag(tag);
    return b;
  }

  TestGame game_{"robot"};
  GameObject* player = nullptr;
  ReportProbe* level = nullptr;   // the robots' level
};

TEST_F(RobotTest, LookAtCharacterTurnsAFifthOfTheRestPerFrameTheShortWayRound) {
  game().frame();   // a frame of 0.02 s, the time the turn reads
  GameObject& turret = scene().createObject("Turret");
  GameObject& target = scene().createObject("Target");
  struct Case { float from; Vec2 at; float first, second; };
  // Each call adds a fifth of what is left. From 0 to 90 that is 18, then 18 + 72 / 5 = 32.4. From
  // 170 to -170 the short way is 20 degrees, giving 174 and then 177.2.
  const Case cases[] = {
      {0, {0, 10}, 18, 32.4f},           // a quarter turn up
      {170, {-10, -1.7633f}, 174, 177.2f},   // to -170 across 180, not back through 0
      {-90, {5, 0}, -72, -57.6f},
  };
  for (const Case& c : cases) {
    turret.setAngle(c.from);
    target.setLocalPosition(Vec3(c.at, 0));
    EXPECT_FALSE(LookAtCharacter(turret, target, 10));
    // Comparing through deltaAngle treats angles a full turn apart as equal, which matters for the
    // case that crosses 180.
    EXPECT_NEAR(deltaAngle(turret.angle(), c.first), 0, 0.01f) << c.from;
    LookAtCharacter(turret, target, 10);
    EXPECT_NEAR(deltaAngle(turret.angle(), c.second), 0, 0.01f) << c.from;
    int frames = 2;
    while (!LookAtCharacter(turret, target, 10)) ++frames;
    float left = std::fabs(deltaAngle(turret.angle(), angleOf(c.at)));
    EXPECT_LT(left, 1.0f);
    // A call leaves 4/5 of the angle, so left * 1.25 is what remained before the last call. From
    // 90 degrees the remainder goes 1.038, then 0.830: the call before the last was rightly false,
    // and 0.830 * 1.25 is above 1.
    EXPECT_GT(left * 1.25f, 1.0f) << "true as soon as it is within 1 degree, not later";
  }
  // Speed 50 at 0.02 s is the whole turn at once.
  turret.setAngle(0);
  target.setLocalPosition({0, 10, 0});
  EXPECT_TRUE(LookAtCharacter(turret, target, 50));
  EXPECT_NEAR(turret.angle(), 90, 1e-3f);
}

TEST_F(RobotTest, LookAtPointsItsUndersideAtTheTarget) {
  GameObject& o = scene().createObject("Pointer");
  o.setLocalPosition({1, 1, 0});
  auto& look = static_cast<LookAt&>(*o.addComponent("LookAt"));
  look.target = player;
  game().frame();
  Vec2 down = -o.up();
  // Both sides are unit vectors, so only direction counts. From (1, 1) to the hero at (0, -1.8) it
  // is (-1, -2.8) normalized.
  Vec2 want = (player->position().xy() - o.position().xy()).normalized();
  EXPECT_NEAR(down.x, want.x, 1e-4f);
  EXPECT_NEAR(down.y, want.y, 1e-4f);
}

TEST_F(RobotTest, ApproachesThenHoversAimsAndFiresOnlyWhenOnTarget) {
  FlyingRobot& r = robot({9, 7, 0});
  r.offset = 3;
  GameObject& o = r.object();
  game().frame();
  float x0 = o.position().x;
  runFor(0.5);
  EXPECT_NEAR(x0 - o.position().x, 3 * 0.5f, 0.1f) << "3 units a second towards hero x + offset";
  EXPECT_FALSE(r.isNearPlayer);
  EXPECT_EQ(scene().countWithTag("AlienBullet"), 0);
  // It closes in, then the first shot leaves only with the turret within 1 degree of the hero.
  int before = 0;
  // The limit of 1200 frames is 24 s at 0.02 s each. The loop stops in the frame where the first
  // bullet appears, so its angle is compared with the hero's direction before it has flown far.
  for (int i = 0; i < 60 * 20 && before == 0; ++i) {
    game().frame();
    before = scene().countWithTag("AlienBullet");
    if (before) {
      GameObject* b = scene().findWithTag("AlienBullet");
      float want = angleOf(player->position().xy() - r.blaster->position().xy());
      EXPECT_LT(std::fabs(deltaAngle(b->angle(), want)), 1.5f);
      EXPECT_TRUE(r.blasterLooking);
      EXPECT_TRUE(r.isNearPlayer);
    }
  }
  ASSERT_EQ(before, 1);
  runFor(1.0);
  // This counts bullets still in the scene. The first one plus one per 0.2 s over a second gives
  // at most 6, and the lower bound leaves room for pauses in aiming.
  int shots = scene().countWithTag("AlienBullet");
  EXPECT_GE(shots, 4);
  EXPECT_LE(shots, 6) << "one shot every 0.2 s";
  // It stays within reach, at a hover height in [-0.2, 3].
  runFor(6);
  // The point it hovers around is the hero's position shifted by the robot's offset of 3, here (3,
  // -1.8).
  EXPECT_LT((Vec2(player->position().x + 3, player->position().y) - o.position().xy()).length(), 6);
  EXPECT_GT(o.position().y, -0.3f);
  EXPECT_LT(o.position().y, 3.1f);
  EXPECT_GE(r.Speak_1->playCount() + r.Speak_2->playCount(), 1) << "it talked after 2 s";
}

TEST_F(RobotTest, TwentySimpleFiveRoundOrTwoRocketHitsAndNoneAfter) {
  struct Case { const char* tag; int hits; };
  const Case cases[] = {{"PlayerBullet", 20}, {"PlayerBulletRound", 5}, {"PlayerBulletRocket", 2}};
  for (const Case& c : cases) {
    FlyingRobot& r = robot({0, 2, 0});
    for (int i = 0; i < c.hits; ++i) {
      EXPECT_GT(r.lives, 0) << c.tag << " hit " << i;
      r.onOverlapBegin(bulletTagged(c.tag));
    }
    // Lives must be above 0 before every hit and exactly 0 after the last one, which fixes the
    // number of hits from both sides.
    EXPECT_EQ(r.lives, 0) << c.tag;
    // A falling wreck ignores bullets: they neither hurt it nor are used up.
    GameObject& late = bulletTagged(c.tag);
    for (int i = 0; i < 10; ++i) r.onOverlapBegin(late);
    EXPECT_EQ(r.lives, 0) << c.tag;
    EXPECT_FALSE(late.isDestroying()) << c.tag;
    scene().destroy(r.object());
    // The frame completes the removal, so the next bullet kind starts without the old robot.
    game().frame();
  }
}

TEST_F(RobotTest, AShotRobotFallsToItsGroundBeforeItBreaksPaysAndDropsOneGift) {
  FlyingRobot& r = robot({2, 2, 0});
  game().frame();
  // The robot breaks at this height, so it is set before lives drop to 0.
  r.ground = -2.2f;
  r.lives = 0;
  GameObject& o = r.object();
  game().frames(10);
  EXPECT_LT(o.position().y, 2);
  EXPECT_TRUE(level->deaths.empty()) << "nothing is paid in mid-air";
  EXPECT_EQ(gifts(), 0);
  EXPECT_NE(o.child("Robot Blaster"), nullptr);
  // The drop from 2 to -2.2 is 4.2 units, which takes 1.4 s at 3 units a second. The ten frames
  // already run and the extra 0.1 s are margin.
  runFor(4.2 / 3 + 0.1);
  // One frame of falling covers 3 * 0.02 = 0.06, so the wreck may stop that far past its line.
  EXPECT_NEAR(o.position().y, -2.2f, 0.07f);
  EXPECT_TRUE(r.isDestroyed);
  ASSERT_EQ(level->deaths.size(), 1u);
  EXPECT_EQ(level->deaths[0].kind, Foe::FlyingRobot);
  // The test never sets sceneNumber, so 2 is the value the template carries.
  EXPECT_EQ(level->deaths[0].mode, 2) << "the level of its sceneNumber";
  EXPECT_NEAR(level->deaths[0].at.y, -2.2f, 0.07f) << "paid where it broke";
  EXPECT_EQ(gifts(), 1);
  EXPECT_EQ(o.child("Robot Blaster"), nullptr);
  EXPECT_EQ(o.child("Robot Eye"), nullptr);
  EXPECT_EQ(o.getComponent<SpriteRenderer>()->sprite->name, "robot_broken");
  EXPECT_FALSE(o.getComponent<CapsuleCollider>()->isEnabled());
  EXPECT_EQ(o.getComponent<AudioSource>()->playCount(), 1);
  runFor(5);
  EXPECT_EQ(level->deaths.size(), 1u) << "paid once";
  EXPECT_NEAR(o.position().y, -2.2f, 0.07f) << "the wreck rests on its ground line";
  // Together with the 5 s above this makes 30.5 s, just past the 30 s for which a wreck stays.
  runFor(25.5);
  EXPECT_EQ(scene().find("Flying Robot"), nullptr) << "removed 30 s after breaking";
}

TEST_F(RobotTest, ARobotAtItsGroundBreaksInTheFrameItDies) {
  FlyingRobot& r = robot({0, -2.5f, 0});
  game().frame();
  // The robot at -2.5 is already below this line, so there is nothing to fall through and a single
  // frame is enough.
  r.ground = -2.2f;
  r.lives = 0;
  game().frame();
  EXPECT_TRUE(r.isDestroyed);
  EXPECT_EQ(level->deaths.size(), 1u);
}

TEST_F(RobotTest, ItsDeathIsReportedWithItsSceneNumberAndTheFinalLevelTakesTheBombersLight) {
  struct Case { uint8_t scene; const char* templ; bool lightLeft; };
  // Only the bomber in scene 7 is expected to keep its light as a child. The same bomber in scene
  // 10 loses it, and plain robots are expected to have none in any scene.
  const Case cases[] = {
      {2, "flying_robot", false},  {5, "flying_robot", false},        {10, "flying_robot", false},
      {10, "flying_robot_bomber", false}, {11, "flying_robot", false}, {7, "flying_robot_bomber", true},
  };
  for (const Case& c : cases) {
    // All cases share one game and one probe, so old reports must go before the count of 1 means
    // anything.
    level->deaths.clear();
    FlyingRobot& r = robot({0, -2.5f, 0}, c.templ);
    game().frame();
    r.sceneNumber = c.scene;
    r.ground = -2.2f;
    r.lives = 0;
    game().frames(2);
    GameObject& o = r.object();
    ASSERT_EQ(level->deaths.size(), 1u) << int(c.scene);
    EXPECT_EQ(level->deaths[0].kind, Foe::FlyingRobot) << c.templ;
    EXPECT_EQ(level->deaths[0].mode, c.scene);
    GameObject* light = o.child("Flashing Light");
    EXPECT_EQ(light != nullptr, c.lightLeft) << int(c.scene) << " " << c.templ;
    if (light) {
      EXPECT_FALSE(light->activeSelf()) << "a bomber's wreck puts its light out";
    }
    scene().destroy(o);
    game().frame();
  }
}

TEST_F(RobotTest, ALivingRobotFreezesWhileTheHeroHasNoLives) {
  FlyingRobot& r = robot({8, 4, 0});
  game().frames(3);
  Character::lives = 0;
  Vec3 p = r.object().position();
  // Three seconds would be ample to move and fire. The position is compared exactly, so even a
  // slight drift fails.
  runFor(3);
  EXPECT_EQ(r.object().position(), p);
  EXPECT_EQ(scene().countWithTag("AlienBullet"), 0);
}

TEST_F(RobotTest, FlyingRobotSpawnPlacesAPairAroundOneRandomX) {
  GameObject& marker = scene().createObject("Marker");
  // With a count of 0 nothing is cloned and the object passed in last comes back unchanged. With
  // 2, as below, the result is the second robot.
  EXPECT_EQ(FlyingRobotSpawn(scene(), templ("flying_robot"), 0, 3, -2.2f, 2, &marker), &marker);
  game().frame();
  EXPECT_EQ(scene().countWithTag("Enemy"), 0);

  for (int round = 0; round < 20; ++round) {
    GameObject* last = FlyingRobotSpawn(scene(), templ("flying_robot"), 2, 3, -1.5f, 11, &marker);
    std::vector<FlyingRobot*> pair;
    // The checks on pair[0] and pair[1] rely on the search returning robots in the order they were
    // spawned.
    for (auto* o : scene().findAllWithTag("Enemy")) pair.push_back(o->getComponent<FlyingRobot>());
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(last, &pair[1]->object());
    // A whole x from -10 to 10, brought inside the picture with room for the robot.
    const ScreenBounds b = ScreenBounds::of(scene().mainCamera());
    // The first robot stands at r + 3 and the second at r - 3, so subtracting 3 recovers the
    // shared random x.
    float r = pair[0]->object().position().x - 3;
    // A value that is not whole is accepted only at the clamp. With a right edge at 8.9, for
    // example, a draw of 10 would become 8.9 - 0.9 = 8.
    EXPECT_TRUE(r == std::round(r) || std::fabs(std::fabs(r) - (b.right - 0.9f)) < 1e-4f) << r;
    EXPECT_GE(r, b.left + 0.9f - 1e-4f);
    EXPECT_LE(r, b.right - 0.9f + 1e-4f);
    EXPECT_FLOAT_EQ(pair[1]->object().position().x, r - 3);
    for (int i = 0; i < 2; ++i) {
      EXPECT_FLOAT_EQ(pair[i]->object().position().y, 7);
      EXPECT_FLOAT_EQ(pair[i]->offset, i == 0 ? 3 : -3);
      EXPECT_FLOAT_EQ(pair[i]->ground, -1.5f);
      EXPECT_EQ(pair[i]->sceneNumber, 11);
      scene().destroy(pair[i]->object());
    }
    game().frame();
  }
}

}  // namespace
}  // namespace eg::test
