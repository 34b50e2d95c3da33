#pragma once
#include <cstdint>

#include "core/state/scenario_11.h"
#include "core/scores_popup.h"

namespace eg {

class Text;

// The script of the Challenges mode. Here: the points that destroyed enemies award.
class Scenario_11 : public ScoresPopup, public state::Scenario_11 {
 public:
  Template flyingScoresPrefab;   // the "+N" popup
  Text* scores = nullptr;        // the on-screen points counter

  void describe(Fields& f) override;

  void SpawnScores(Vec3 position, int number) override;
};

}  // namespace eg
