#pragma once
// Whether a walker stands on ground: a circle about its origin over the ground layers.
#include "platform/scene/behaviour.h"
#include "platform/physics/physics.h"

namespace eg {

struct GroundProbe {
  float radius;
  bool touches(const GameObject& o, LayerMask ground) const {
    return o.scene().physics().overlapCircle(o.position().xy(), radius, ground);
  }
};

}  // namespace eg
