// Every game behaviour, registered by folder.
#include "platform/behaviour.h"

namespace eg {

void registerCoreBehaviours(Registry& r);
void registerGroundBehaviours(Registry& r);
void registerMenusBehaviours(Registry& r);
void registerChallengesBehaviours(Registry& r);
void registerSpaceBehaviours(Registry& r);
void registerCityBehaviours(Registry& r);
void registerBossesBehaviours(Registry& r);
void registerSceneryBehaviours(Registry& r);

void registerGameBehaviours(Registry& r) {
  registerCoreBehaviours(r);
  registerGroundBehaviours(r);
  registerMenusBehaviours(r);
  registerChallengesBehaviours(r);
  registerSpaceBehaviours(r);
  registerCityBehaviours(r);
  registerBossesBehaviours(r);
  registerSceneryBehaviours(r);
}

}  // namespace eg
