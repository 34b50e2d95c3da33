/*
 * Computes the vertical scale afresh from the game clock each frame, so no error builds up; the
 * horizontal scale is kept.
 */
#include "scenery/breath.h"

#include <cmath>

#include "platform/services/loop.h"

namespace eg {

void Breath::describe(Fields& f) { f("minimum", minimum)("maximum", maximum)("speed", speed); }

// With length 0.3, t = 0.4 folds back to 0.6 - 0.4 = 0.2. A length of 0 or less gives 0 and keeps
// fmod from a zero divisor.
float Breath::PingPong(float t, float length) {
  if (length <= 0) return 0;
  float m = std::fmod(std::fabs(t), 2 * length);
  return m <= length ? m : 2 * length - m;
}

void Breath::everyFrame() {
  Vec2 s = object().localScale();
  float t = float(game().time().time()) * speed;
  object().setLocalScale(Vec2(s.x, minimum + PingPong(t, maximum - minimum)));
}

}  // namespace eg
