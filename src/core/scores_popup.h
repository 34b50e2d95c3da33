#pragma once
// The points popup of the Challenges mode, reachable from every enemy without knowing the mode.
#include "platform/scene/behaviour.h"

namespace eg {

// Implemented by the Challenges script on the object "Scenario".
class ScoresPopup : public Behaviour {
 public:
  // Shows "+number" at position and adds number to the run's points.
  virtual void SpawnScores(Vec3 position, int number) = 0;
};

// Pays points for a destroyed enemy into the scene's "Scenario", when it has a popup. Called once
// per death, so the lookup by name is fine here.
void spawnScores(Scene& scene, Vec3 position, int number);

}  // namespace eg
