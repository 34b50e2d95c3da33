// Street traffic and the car thieves.
#include <gtest/gtest.h>

#include "ground/car_moving.h"
#include "ground/ground_fixture.h"
#include "ground/traffic.h"
#include "ground/ufo_thief.h"
#include "ground/ufo_thief_spawn.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"

namespace eg::test {
namespace {

// Builds an empty street and puts cars, thieves or spawners in by hand, so a test can count by tag
// or by the length of the object list. street() has to run before car() or thief(), which clone
// into its scene. A car's side and a thief's phase are read after at least one frame. The two meet
// in isCaught: the thief sets it when it reaches the car, the car then rises and shrinks, and the
// thief's phase goes from 0 to 3.
class TrafficTest : public GroundTest {
 protected:
  void street(uint64_t seed = 1) {
    start(seed);
    game().emptyScene("Street");
  }
  CarMoving& car(Vec3 at) { return *clone("car_1", at).getComponent<CarMoving>(); }
  UFOThief& thief(Vec3 at) { return *clone("ufo_thief", at).getComponent<UFOThief>(); }
};

TEST_F(TrafficTest, CarsKeepTheirLaneDirectionAndLiveSixSeconds) {
  street();
  CarMoving& right = car({-14, -4.5f, 0});
  CarMoving& left = car({14, -3, 0});
  game().frame();
  EXPECT_FALSE(right.side);
  EXPECT_TRUE(left.side);
  auto* rs = right.object().getComponent<SpriteRenderer>();
  auto* ls = left.object().getComponent<SpriteRenderer>();
  EXPECT_TRUE(rs->flipX);
  EXPECT_FALSE(ls->flipX);
  EXPECT_GT(rs->order, ls->order) << "the near lane passes in front";
  EXPECT_GE(rs->order, 700);
  double t0 = game().time().time();
  float x0 = right.object().position().x;
  runFor(1);
  // The distance is checked against the clock's real advance, not the nominal second, so a frame
  // more or less does not matter.
  EXPECT_NEAR(right.object().position().x - x0, 5 * float(game().time().time() - t0), 0.1f);
  runClockTo(t0 + 5.9);
  EXPECT_EQ(scene().countWithTag("Car"), 2);
  runClockTo(t0 + 6.1);
  EXPECT_EQ(scene().countWithTag("Car"), 0);
}

TEST_F(TrafficTest, ACaughtCarRisesAndShrinksToATenth) {
  street();
  CarMoving& c = car({-3, -4.5f, 0});
  game().frame();
  c.isCaught = true;
  Vec3 p0 = c.object().position();
  runFor(1.0);
  Vec3 p1 = c.object().position();
  // Once caught, the car climbs 3 a second, and its sideways speed drops from 5 to 3.
  EXPECT_NEAR(p1.y - p0.y, 3.0f, 0.15f);
  EXPECT_NEAR(p1.x - p0.x, 3.0f, 0.15f);
  runFor(1.0);
  EXPECT_NEAR(c.scale, 0.1f, 1e-3f);
  EXPECT_NEAR(c.object().localScale().x, 0.1f, 0.02f);
}

TEST_F(TrafficTest, HalfOfTheAttemptsSpawnACarOnAverageOneEveryFourSeconds) {
  street(3);
  GameObject& o = scene().createObject("Traffic");
  auto& t = static_cast<Traffic&>(*o.addComponent("Traffic"));
  for (int i = 1; i <= 5; ++i) t.cars.push_back(templ("car_" + std::to_string(i)));
  int spawned = 0;
  size_t before = scene().objects().size();
  for (int attempt = 0; attempt < 400; ++attempt) {
    // Called directly, so the odds are counted without waiting for game time. Even odds give about
    // 200 cars in 400 tries with a standard deviation of 10, so the limits of 160 and 240 lie four
    // deviations away.
    t.SpawnAttempt();
    if (scene().objects().size() > before) {
      ++spawned;
      GameObject& c = *scene().objects().back();
      Vec3 p = c.position();
      EXPECT_TRUE((p.x == -14 && p.y == -4.5f) || (p.x == 14 && p.y == -3)) << p.x << "," << p.y;
      EXPECT_EQ(c.tag(), "Car");
      // The new car is destroyed and a frame run to take it off the list; otherwise the length
      // would stay above before and later attempts would all count as spawns.
      scene().destroy(c);
      game().frame();
    }
  }
  EXPECT_GT(spawned, 160);
  EXPECT_LT(spawned, 240);
}

TEST_F(TrafficTest, AThiefWaitsForACarThenLiftsItAndLeaves) {
  street();
  UFOThief& u = thief({0, 7, 0});
  GameObject& self = u.object();
  game().frames(30);
  EXPECT_EQ(u.phase, 0);
  EXPECT_EQ(self.position(), Vec3(0, 7, 0)) << "hovers while the street is empty";
  CarMoving& c = car({-4, -3, 0});
  c.enabled = false;   // parked, so the test does not race the lifetime
  game().frame();
  EXPECT_EQ(u.phase, 1);
  runFor(3);
  EXPECT_EQ(u.phase, 2);
  EXPECT_TRUE(c.isCaught);
  GameObject* light = self.child("UFOLight");
  ASSERT_NE(light, nullptr);
  EXPECT_TRUE(light->activeSelf());
  // The car has to run again for the lift to go on, since the rising and shrinking are its own
  // work and take about two seconds.
  c.enabled = true;
  runFor(2);
  EXPECT_EQ(u.phase, 3);
  EXPECT_FALSE(light->activeSelf());
  EXPECT_EQ(scene().countWithTag("Car"), 0);
  runFor(3);
  EXPECT_EQ(scene().countWithTag("UFO"), 0) << "gone above y 7";
}

TEST_F(TrafficTest, TheSecondThiefAtACaughtCarChoosesAgain) {
  street();
  CarMoving& c = car({0, -3, 0});
  c.enabled = false;
  // Both start within a tenth of (0, 1), four above the car, so one frame to choose the car and
  // one to arrive are enough.
  UFOThief& a = thief({0, 1.05f, 0});
  UFOThief& b = thief({0.05f, 0.95f, 0});
  game().frame();
  game().frame();
  // Both reach the point above the car at once: the first one lifts it.
  EXPECT_EQ(a.phase, 2);
  EXPECT_EQ(b.phase, 0);
}

TEST_F(TrafficTest, ThievesComeUntilTheLevelIsWon) {
  street(5);
  GameObject& o = scene().createObject("TrafficSpawner");
  auto& s = static_cast<UFOThiefSpawn&>(*o.addComponent("UFOThiefSpawn"));
  s.UFOThief = templ("ufo_thief");
  runFor(41);
  int before = scene().countWithTag("UFO");
  EXPECT_GT(before, 0);
  EXPECT_LE(before, 10);
  s.isWin = true;
  int seen = 0;
  for (int i = 0; i < 60 * 20; ++i) {
    // The length is taken afresh each frame, because thieves already there may still leave and
    // shorten the list.
    size_t n = scene().objects().size();
    game().frame();
    if (scene().objects().size() > n) ++seen;
  }
  EXPECT_EQ(seen, 0);
}

TEST_F(TrafficTest, AThiefBeyondTheSidesIsRemoved) {
  street();
  thief({12.5f, 7, 0});
  game().frame();
  EXPECT_EQ(scene().countWithTag("UFO"), 0);
}

}  // namespace
}  // namespace eg::test
