#pragma once
#include "platform/base/math.h"

namespace eg {

class Image;

// The red edge over the whole screen when the hero is hit. A full-screen flash may change at
// most three times in any second however fast the hits come (the photosensitivity rule for
// games and the web): hits closer together than a third of a second hold it steady, and it
// fades only once they stop, so a new flash starts at least that long after the last hit.
class DamageVignette {
 public:
  // Scales the peak's alpha on top of the player's setting (tests turn it off).
  static inline float strength = 1;
  static constexpr double kMinGap = 0.34;   // s between two onsets

  // A hit at `now` (unscaled seconds) that would show `peak`; true when a flash started.
  bool hit(Image* image, double now, Color peak);
  void fade(Image* image, float dt, double now);

 private:
  double lastHit_ = -1e9;
};

}  // namespace eg
