#include "core/robot_spawn.h"

#include <algorithm>

#include "core/screen_bounds.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/base/random.h"

namespace eg {

namespace {
constexpr float kRobotRoom = 0.9f;   // half a robot's picture and a little room, world units

RobotPlacement* placementOf(GameObject& o) {
  // RobotPlacement is a second base of some behaviour, so it is found by a cross cast over the
  // components.
  for (auto& c : o.components())
    if (auto* p = dynamic_cast<RobotPlacement*>(c.get())) return p;
  return nullptr;
}
}  // namespace

GameObject* FlyingRobotSpawn(Scene& scene, const Template& robot, uint8_t count, int8_t offset,
                             float groundPosition, uint8_t sceneNum, GameObject* output) {
  const int r = scene.game().random().range(-10, 10);
  if (count == 0) return output;
  // Down from above the picture, never beside it: a robot out of sight would still shoot.
  float x = float(r);
  if (const ScreenBounds b = ScreenBounds::of(scene.mainCamera()); b.halfWidth() > kRobotRoom)
    x = std::clamp(x, b.left + kRobotRoom, b.right - kRobotRoom);
  float o = float(offset);
  GameObject* last = output;
  for (int i = 0; i < count; ++i) {
    GameObject& clone = scene.clone(robot, Vec3(x + o, 7, 0));
    if (RobotPlacement* p = placementOf(clone)) {
      p->offset = o;
      p->ground = groundPosition;
      p->sceneNumber = sceneNum;
    } else {
      logWarning("FlyingRobotSpawn: template " + robot.name() + " carries no flying robot");
    }
    last = &clone;
    o = -o;
  }
  return last;
}

}  // namespace eg
