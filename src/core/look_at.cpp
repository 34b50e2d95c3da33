#include "core/look_at.h"

#include <algorithm>
#include <cmath>

#include "platform/services/loop.h"

namespace eg {

bool LookAtCharacter(GameObject& rotatingObject, Vec2 target, uint8_t speed) {
  const float wanted = angleOf(target - rotatingObject.position().xy());
  // Speed 10 at 0.02 s gives 0.2, so 90 degrees remaining shrink to 72; the upper clamp prevents
  // overshoot on long frames.
  const float t = std::clamp(rotatingObject.game().time().frameTime() * float(speed), 0.0f, 1.0f);
  const float now = rotatingObject.angle();
  const float turned = now + deltaAngle(now, wanted) * t;
  rotatingObject.setAngle(turned);
  return std::fabs(deltaAngle(turned, wanted)) < 1.0f;
}

void LookAt::describe(Fields& f) { f("target", target).required(); }

void LookAt::everyFrame() {
  if (!target) return;
  Vec2 d = target->position().xy() - object().position().xy();
  // Target straight right: angle 0 becomes 90, which turns local down to the right.
  object().setAngle(angleOf(d) + 90);
}

}  // namespace eg
