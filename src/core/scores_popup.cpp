/*
 * Passes a kill's points to the scene's popup at z 0, or does nothing without one.
 */
#include "core/scores_popup.h"

#include "core/names.h"

namespace eg {

void spawnScores(Scene& scene, Vec3 position, int number) {
  if (GameObject* s = scene.find(obj::Scenario))
    if (auto* popup = s->getComponent<ScoresPopup>()) popup->SpawnScores(Vec3(position.x, position.y, 0), number);
}

}  // namespace eg
