#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

class Text;

// The script of the Challenges mode. Here: the points that destroyed enemies award.
class Scenario_11 : public Behaviour {
 public:
  static inline Shared<int> currentScores{"Scenario_11.currentScores", 0};

  Template flyingScoresPrefab;   // the "+N" popup
  Text* scores = nullptr;        // the on-screen points counter

  void describe(Fields& f) override;

  // Shows a popup with "+number" at position and adds number to the run's points.
  void SpawnScores(Vec3 position, int number);
};

}  // namespace eg
