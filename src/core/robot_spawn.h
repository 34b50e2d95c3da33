#pragma once
// Flying robots come into a level in a group around one random x, high above the street.
#include <cstdint>

#include "platform/scene/scene.h"

namespace eg {

// What a spawned flying robot takes from its spawner. The robot behaviour carries it, so the
// spawner needs no more of the robot than this.
struct RobotPlacement {
  virtual ~RobotPlacement() = default;
  float offset = 0;          // x from the hero of the point it flies to
  float ground = -3.2f;      // y where its wreck comes to rest
  uint8_t sceneNumber = 2;   // the level its death is paid into
};

// Clones count robots at (r + o, 7) for one random r in -10..10, with o starting at offset and
// changing sign after every robot, and tells each its o, ground and level. Returns the last
// robot, or output when count is 0.
GameObject* FlyingRobotSpawn(Scene& scene, const Template& robot, uint8_t count, int8_t offset,
                             float groundPosition, uint8_t sceneNum, GameObject* output);

}  // namespace eg
