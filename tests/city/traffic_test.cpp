// The flying traffic: the spawner's tries, where vehicles enter and which way they go, with and
// without the scrolling city, the mirroring of cars, and the edges that remove them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>

#include "city/city_fixture.h"
#include "city/flying_vehicles_movement.h"
#include "city/state/vehicle_spawner.h"
#include "city/vehicle_spawner.h"
#include "platform/render/render.h"

namespace eg::test {
namespace {

class TrafficTest : public CityTest {
 protected:
  // A vehicle after its first frame, then set to a known course.
  FlyingVehiclesMovement& vehicle(const char* name, int8_t side, float speed, float x) {
    GameObject& o = clone(name, Vec3(0, 3, 0));
    game().frame();
    auto& v = *o.getComponent<FlyingVehiclesMovement>();
    v.side = side;
    v.speed = speed;
    o.setPosition(Vec3(x, 3, 0));
    return v;
  }
  uint64_t lastSeen_ = 0;
};

TEST_F(TrafficTest, TheSpawnerTriesEveryThreeSecondsAndSendsATrainOneTimeInSix) {
  start(11);
  game().emptyScene("Sky");
  GameObject& s = scene().createObject("Traffic");
  auto& spawner = *static_cast<VehicleSpawner*>(s.addComponent("VehicleSpawner"));
  spawner.flyingCarPrefab = templ("flying_car");
  spawner.flyingTrainPrefab = templ("flying_train");
  state::VehicleSpawner::transportShift = false;
  std::map<std::string, int> made;
  std::map<int, int> heights;
  int tries = 0;
  for (int i = 0; i < 60 * 3 * 600; ++i) {
    game().frame();
    if (i % 180 == 0) ++tries;
    for (GameObject* o : scene().findAllWithTag("FlyingTransport")) {
      if (o->getComponent<FlyingVehiclesMovement>()->speed == 0) continue;
      if (std::fabs(std::fabs(o->position().x) - 15) > 0.2f) continue;   // just placed
      if (o->serial() <= lastSeen_) continue;
      lastSeen_ = o->serial();
      ++made[o->name()];
      float y = o->position().y;
      EXPECT_FLOAT_EQ(y, std::round(y));
      ++heights[int(y)];
    }
  }
  int total = made["Flying Car"] + made["Flying Train"];
  EXPECT_NEAR(double(total) / tries, 0.5, 0.07) << "a vehicle in half of the tries";
  EXPECT_NEAR(double(made["Flying Train"]) / total, 1.0 / 6, 0.06);
  EXPECT_EQ(heights.begin()->first, 0);
  EXPECT_EQ(heights.rbegin()->first, 5);

  // Switched off, it sends nothing.
  spawner.isOn = false;
  uint64_t before = lastSeen_;
  game().frames(60 * 30);
  for (GameObject* o : scene().findAllWithTag("FlyingTransport")) EXPECT_LE(o->serial(), before);
}

// Where each kind of vehicle enters and whether it is mirrored, over many first frames.
TEST_F(TrafficTest, VehiclesEnterAtTheEdgeTheirDirectionAndTheScrollAsk) {
  start(3);
  game().emptyScene("Sky");
  for (bool shift : {false, true}) {
    state::VehicleSpawner::transportShift = shift;
    for (const char* name : {"flying_car", "flying_train"}) {
      int sides[2] = {0, 0};
      for (int i = 0; i < 40; ++i) {
        GameObject& o = clone(name, Vec3(0, 2, 0));
        game().frame();
        auto& v = *o.getComponent<FlyingVehiclesMovement>();
        bool flipped = o.getComponent<SpriteRenderer>()->flipX;
        ASSERT_TRUE(v.side == 1 || v.side == -1);
        ++sides[v.side > 0];
        EXPECT_GE(v.speed, 2);
        EXPECT_LE(v.speed, 5);
        float startX = v.side < 0 || shift ? -15 : 15;
        float moved = (shift ? 5 - v.side * v.speed : -v.side * v.speed) / 60;
        EXPECT_NEAR(o.position().x, startX + moved, 1e-3f) << name << " side " << int(v.side);
        EXPECT_FLOAT_EQ(o.position().y, 2);
        EXPECT_EQ(flipped, v.side < 0 && !v.train) << "only cars that travel right are mirrored";
        scene().destroy(o);
      }
      EXPECT_GT(sides[0], 8);
      EXPECT_GT(sides[1], 8);
    }
  }
}

struct Course {
  bool shift;
  int8_t side;
  float speed, x;
  float dxPerSecond;   // world motion
  float removedPast;   // the edge it is removed beyond (0: kept)
};
void PrintTo(const Course& c, std::ostream* os) {
  *os << (c.shift ? "scrolling, " : "still, ") << (c.side > 0 ? "left-traveller" : "right-traveller") << " at x " << c.x
      << " speed " << c.speed;
}

class TrafficCourse : public TrafficTest, public ::testing::WithParamInterface<Course> {};

TEST_P(TrafficCourse, MovesAndLeavesByTheRule) {
  const Course& c = GetParam();
  start();
  game().emptyScene("Sky");
  state::VehicleSpawner::transportShift = c.shift;
  auto& v = vehicle("flying_car", c.side, c.speed, c.x);
  uint64_t id = v.object().serial();
  game().frames(60);
  EXPECT_NEAR(v.object().position().x, c.x + c.dxPerSecond, 0.01f);
  if (c.removedPast == 0) {
    game().frames(60 * 60);
    EXPECT_TRUE(alive(id));
    EXPECT_NEAR(v.object().position().x, c.x + c.dxPerSecond * 61, 0.1f);
    return;
  }
  float secondsToEdge = (c.removedPast - (c.x + c.dxPerSecond)) / c.dxPerSecond;
  game().frames(int(secondsToEdge * 60) - 2);
  EXPECT_TRUE(alive(id));
  game().frames(4);
  EXPECT_FALSE(alive(id));
}

INSTANTIATE_TEST_SUITE_P(
    Courses, TrafficCourse,
    ::testing::Values(
        // Still city: left-travellers go left and leave at -15, right-travellers leave at 15.
        Course{false, 1, 3, 10, -3, -15}, Course{false, -1, 4, -10, 4, 15},
        // Scrolling city: everything drifts right by 5 and leaves at 15.
        Course{true, -1, 2, -10, 7, 15}, Course{true, 1, 2, -14, 3, 15},
        // A left-traveller as fast as the scroll hangs where it is.
        Course{true, 1, 5, -15, 0, 0}));

TEST_F(TrafficTest, WhenTheScrollStopsAVehicleInFlightTakesTheStillRule) {
  start();
  game().emptyScene("Sky");
  state::VehicleSpawner::transportShift = true;
  auto& v = vehicle("flying_car", 1, 4, -15);
  uint64_t id = v.object().serial();
  game().frames(120);   // drifts right at 1 a second
  EXPECT_NEAR(v.object().position().x, -13, 0.02f);
  state::VehicleSpawner::transportShift = false;
  game().frames(15);   // now it goes left at 4
  EXPECT_NEAR(v.object().position().x, -14, 0.03f);
  game().frames(18);
  EXPECT_FALSE(alive(id)) << "it turned back and left at -15";
}

}  // namespace
}  // namespace eg::test
