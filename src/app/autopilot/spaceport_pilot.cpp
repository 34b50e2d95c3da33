#include "app/autopilot/pilot.h"

#include <cmath>
#include <memory>

#include "bosses/scenario_5.h"
#include "core/character.h"
#include "core/names.h"
#include "ground/flying_robot.h"
#include "platform/input.h"
#include "platform/loop.h"

namespace eg {

namespace {

constexpr float kDoorX = -6.0f;      // the ship's door, where the hero boards
constexpr float kDoorReach = 0.1f;   // inside the door's 0.2 either side, with room to stop
constexpr int kNearlyBeaten = 15;  // lives of a robot the robot pilot holds its fire at
constexpr float kUnder = 0.8f;      // an upward shot from this close in x hits a robot
constexpr float kWreckRoom = 2.2f;  // a wreck shot down this high above him falls clear
constexpr float kLowRobot = 1.6f;    // a robot this little above the hero can touch him
constexpr float kRobotClear = 1.8f;  // and this near in x is too near
constexpr float kStreetEdge = 7.5f;  // no running away past this
constexpr float kDoorClear = 1.5f;   // how far from the door he is when a soldier steps out

// The spaceport: the robot pilot fights the robots and the soldiers stepping out of the ship;
// once the win is announced the hero walks into the ship's door and stands there to board.
class SpaceportPilot : public Pilot {
 public:
  SpaceportPilot() : fight_(makeRobotPilot()) {}

  void frame(Scene& scene, Input& in) override {
    GameObject* hero = scene.find(obj::Player);
    GameObject* script = scene.find(obj::Scenario);
    Scenario_5* level = script ? script->getComponent<Scenario_5>() : nullptr;
    if (!hero || !level || state::Character::isSleep) return;   // aboard: the ship flies him
    if (!level->isPermitted) {
      fight_->frame(scene, in);
      finishLowRobots(scene, *hero, in);
      keepOffLowRobots(scene, *hero, in);
      // A soldier steps out of the door on top of whoever stands there: be clear of it by then.
      float fromDoor = hero->position().x - kDoorX;
      if (level->stage != 0 && level->alienTimer >= 5 && std::fabs(fromDoor) < kDoorClear) {
        in.setKey(fromDoor < 0 ? Key::D : Key::A, false);
        in.setKey(fromDoor < 0 ? Key::A : Key::D, true);
      }
      return;
    }
    for (Key k : {Key::A, Key::D, Key::Space, Key::Keypad0, Key::Keypad1}) in.setKey(k, false);
    float dx = kDoorX - hero->position().x;
    if (std::fabs(dx) > kDoorReach) in.setKey(dx < 0 ? Key::A : Key::D, true);
  }

 private:
  // The robot pilot spares a nearly beaten robot until it hovers high, lest its wreck fall on
  // the hero; with soldiers ever stepping out of the ship, waiting that long costs more, so the
  // last shots go in as soon as the wreck has room to fall beside him.
  static void finishLowRobots(Scene& scene, GameObject& hero, Input& in) {
    if (in.key(Key::Keypad0)) return;
    for (GameObject* o : scene.findAllWithTag(tag::Enemy)) {
      auto* r = o->getComponent<FlyingRobot>();
      if (!r || r->lives <= 0 || r->lives > kNearlyBeaten) continue;
      Vec3 p = o->position(), h = hero.position();
      if (std::fabs(p.x - h.x) < kUnder && p.y - h.y > kWreckRoom) in.setKey(Key::Keypad1, true);
    }
  }

  // A robot that comes down to the street burns whoever it touches: step out of its way.
  static void keepOffLowRobots(Scene& scene, GameObject& hero, Input& in) {
    Vec3 h = hero.position();
    for (GameObject* o : scene.findAllWithTag(tag::Enemy)) {
      auto* r = o->getComponent<FlyingRobot>();
      if (!r || r->lives <= 0) continue;
      Vec3 p = o->position();
      float dx = h.x - p.x;
      if (p.y - h.y > kLowRobot || std::fabs(dx) > kRobotClear) continue;
      bool right = dx >= 0 ? h.x < kStreetEdge : h.x < -kStreetEdge;
      in.setKey(Key::Space, false);
      in.setKey(right ? Key::A : Key::D, false);
      in.setKey(right ? Key::D : Key::A, true);
      return;
    }
  }

  std::unique_ptr<Pilot> fight_;
};

}  // namespace

std::unique_ptr<Pilot> makeSpaceportPilot() { return std::make_unique<SpaceportPilot>(); }

}  // namespace eg
