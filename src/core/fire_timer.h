#pragma once
// The rate timers of everything that fires while its trigger is held.

namespace eg {

// Counts held time in timer; true (and timer back to 0) once it passes rate.
inline bool fireRateElapsed(float& timer, float dt, float rate) {
  timer += dt;
  if (timer <= rate) return false;
  timer = 0;
  return true;
}

}  // namespace eg
