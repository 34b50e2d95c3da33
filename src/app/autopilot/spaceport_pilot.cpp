#include "app/autopilot/pilot.h"

#include <cmath>
#include <memory>

#include "bosses/scenario_5.h"
#include "core/character.h"
#include "core/names.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"

namespace eg {

namespace {

constexpr float kDoorX = -6.0f;      // the ship's door, where the hero boards
constexpr float kDoorReach = 0.1f;   // inside the door's 0.2 either side, with room to stop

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
      return;
    }
    for (Key k : {Key::A, Key::D, Key::Space, Key::Keypad0, Key::Keypad1}) in.setKey(k, false);
    float dx = kDoorX - hero->position().x;
    if (std::fabs(dx) > kDoorReach) in.setKey(dx < 0 ? Key::A : Key::D, true);
  }

 private:
  std::unique_ptr<Pilot> fight_;
};

}  // namespace

std::unique_ptr<Pilot> makeSpaceportPilot() { return std::make_unique<SpaceportPilot>(); }

}  // namespace eg
