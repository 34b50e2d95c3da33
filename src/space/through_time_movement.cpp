/*
 * Moves its object steadily along its own negative x axis.
 */
#include "space/through_time_movement.h"

#include "platform/services/loop.h"

namespace eg {

void ThroughTimeMovement::everyFrame() {
  object().translate(Vec3(-kSpeed * game().time().frameTime(), 0, 0), Space::Self);
}

}  // namespace eg
