/*
 * Moves the popup by frame time, so it climbs about 3 units before its destruction.
 */
#include "challenges/flying_scores.h"

#include "platform/services/loop.h"

namespace eg {

void FlyingScores::onFirstFrame() { scene().destroy(object(), 1.5f); }

void FlyingScores::everyFrame() {
  object().translate(Vec3(0, 2 * game().time().frameTime(), 0), Space::Self);
}

}  // namespace eg
