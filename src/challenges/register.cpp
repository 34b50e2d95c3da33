// Behaviours of this folder, by the names scene data uses.
#include "challenges/flying_scores.h"
#include "challenges/run_points.h"
#include "challenges/scenario_11.h"
#include "challenges/start_window.h"
#include "core/level_entry.h"
#include "platform/scene/behaviour.h"

namespace eg {

void registerChallengesBehaviours(Registry& r) {
  r.add<Scenario_11>("Scenario_11");
  r.add<FlyingScores>("FlyingScores");
  r.add<StartWindow>("StartWindow");
  r.add<RunPoints>("RunPoints");
  // What the level map sets before each of this folder's scenes loads.
  addLevelEntry("Challenges", &groundEntry);
}

}  // namespace eg
