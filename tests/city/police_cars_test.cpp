// The chasing police car and the landing police car that lets out two soldiers.
#include <gtest/gtest.h>

#include "city/city_fixture.h"
#include "city/police_car_chase.h"
#include "city/police_car_controller.h"
#include "city/scenario_8.h"
#include "city/state/scenario_8.h"
#include "core/class_wide.h"
#include "ground/enemy_ground.h"
#include "support/report_probe.h"

namespace eg::test {
namespace {

// Drives the two police cars through an otherwise empty scene and checks where they fly, what they
// leave behind and when they are removed. A test clones a car at a chosen point, runs a number of
// frames, 60 to the second, and compares positions within small tolerances. The soldiers a landed
// car lets out are then gathered from the scene by tag. The last test catches their death reports
// in a probe and hands them to a city scenario itself, so the payment is checked without loading
// the level.
class PoliceCarsTest : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    start();
    game().emptyScene("Street");
    game().frame();
  }
  // Enemies without an EnemyGround component are skipped. The list keeps the scene's search order,
  // and the landing test relies on it: the soldier to the right of the car comes first.
  std::vector<EnemyGround*> soldiers() {
    std::vector<EnemyGround*> out;
    for (GameObject* o : scene().findAllWithTag("Enemy"))
      if (auto* e = o->getComponent<EnemyGround>()) out.push_back(e);
    return out;
  }
};

TEST_F(PoliceCarsTest, TheChaserSinksToJustAboveTheShipNeverClimbsAndLeavesToTheLeft) {
  GameObject& ship = scene().createObject("Ship");
  ship.setPosition(Vec3(1, 2, 0));
  GameObject& car = clone("police_car_chase", Vec3(5, 8, 0));
  car.getComponent<PoliceCarChase>()->spaceShip = ship;
  game().frames(60);
  EXPECT_NEAR(car.position().y, 8 - 2, 0.05f) << "2 units a second";
  game().frames(60 * 4);
  // The resting height is the ship's 2 plus 0.5. Sinking from 8 at 2 units a second takes 2.75 of
  // the 5 seconds run so far, so the rest shows that the car stops there.
  EXPECT_NEAR(car.position().y, 2.5f, 0.05f);
  EXPECT_NEAR(car.position().x, 5, 1e-4f);
  ship.setPosition(Vec3(1, 4, 0));   // the ship climbs: the car stays
  game().frames(60);
  EXPECT_NEAR(car.position().y, 2.5f, 0.05f);
  ship.setPosition(Vec3(1, 0, 0));   // and sinks: it follows down
  game().frames(60);
  EXPECT_NEAR(car.position().y, 0.5f, 0.05f);

  car.getComponent<PoliceCarChase>()->forward = true;
  // Taken while the car still exists, so the checks after its removal need only the number.
  uint64_t id = car.serial();
  game().frames(60);
  EXPECT_NEAR(car.position().x, 0, 0.05f) << "5 units a second to the left";
  EXPECT_NEAR(car.position().y, 0.5f, 0.05f);
  // From x 0 at 5 units a second the edge is 3 seconds away: after 2.9 the car is near -14.5, and
  // 12 frames later it would be near -15.5.
  game().frames(int(60 * 2.9));
  EXPECT_TRUE(alive(id));
  game().frames(12);
  EXPECT_FALSE(alive(id)) << "removed past x -15";
}

TEST_F(PoliceCarsTest, TheLandingCarLetsOutTwoCitySoldiersWaitsAndFliesOff) {
  GameObject& car = clone("police_car", Vec3(-12.9f, 7, 0));
  auto& c = *car.getComponent<PoliceCarController>();
  GameObject* police = car.findPath("Police");
  ASSERT_NE(police, nullptr);
  game().frames(60);
  EXPECT_NEAR(car.position().x, -10.9f, 0.05f);
  EXPECT_NEAR(car.position().y, 5, 0.05f);
  EXPECT_TRUE(soldiers().empty());
  ASSERT_TRUE(runUntil([&] { return c.stage == 1; }));
  Vec3 landed = car.position();
  EXPECT_LE(landed.y, -2);
  // One frame sinks the car by 2/60, about 0.03, so it may overshoot -2 only slightly.
  EXPECT_GT(landed.y, -2.1f);
  auto out = soldiers();
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NEAR(out[0]->object().position().x, landed.x + 1, 1e-3f);
  EXPECT_NEAR(out[1]->object().position().x, landed.x - 1, 1e-3f);
  EXPECT_NE(out[0]->object().name(), out[1]->object().name()) << "one with a gun, one with a cannon";
  for (auto* s : out) EXPECT_EQ(s->deathMode, 3);
  EXPECT_EQ(c.spawned.get(), &out[1]->object());
  EXPECT_FALSE(police->activeSelf());
  EXPECT_FALSE(c.bottomEngine->activeSelf());
  EXPECT_FALSE(c.backEngine->activeSelf());
  game().frame();
  EXPECT_EQ(c.stage, 2);
  EXPECT_TRUE(c.bottomEngine->activeSelf()) << "the flames come back the next frame";
  EXPECT_FALSE(police->activeSelf());

  // With the frame above this makes 175 of the 180 frames of waiting; the next 66 leave about a
  // second of flight.
  game().frames(int(60 * 2.9));
  EXPECT_NEAR(car.position().x, landed.x, 1e-4f) << "it waits 3 seconds";
  game().frames(60 * 1 + 6);
  EXPECT_GT(car.position().x, landed.x + 0.9f);
  EXPECT_GT(car.position().y, landed.y + 0.9f);
  uint64_t id = car.serial();
  ASSERT_TRUE(runUntil([&] { return !alive(id); }, 60 * 40));
}

TEST_F(PoliceCarsTest, ItsSoldiersAreReportedAsTheCitysAndPayFiveEachIntoItsForce) {
  // Only 0.1 above the landing height, so the car is down in about three frames.
  GameObject& car = clone("police_car", Vec3(-3, -1.9f, 0));
  ASSERT_TRUE(runUntil([&] { return car.getComponent<PoliceCarController>()->stage == 1; }, 10));
  game().frame();
  auto out = soldiers();
  ASSERT_EQ(out.size(), 2u);
  ReportProbe& level = addReportProbe(game());
  out[0]->lives = 0;
  game().frames(2);
  out[1]->lives = 0;
  game().frames(2);
  ASSERT_EQ(level.deaths.size(), 2u);
  for (const EnemyReport& r : level.deaths) {
    EXPECT_EQ(r.kind, Foe::FootSoldier);
    EXPECT_EQ(r.mode, PoliceCarController::kCityDeathMode);
  }
  // What the city level makes of them.
  Scenario_8 city;
  // The force is shared state, not a member of the scenario object: two reports at 5 each take it
  // from 300 to 290.
  state::Scenario_8::lives = 300;
  for (const EnemyReport& r : level.deaths) city.enemyDied(r);
  EXPECT_EQ(state::Scenario_8::lives, 290);
  EXPECT_EQ(car.getComponent<PoliceCarController>()->stage, 2);
}

}  // namespace
}  // namespace eg::test
