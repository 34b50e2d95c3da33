// Behaviours of this folder, by the names scene data uses.
#include "platform/behaviour.h"

namespace eg {

void registerChallengesBehaviours(Registry& r) {
  (void)r;
}

}  // namespace eg
