// Every game behaviour, registered by folder.
#include "game_registry.h"

// Every class-wide field registers itself where it is defined; this unit is always linked.
#include "core/class_wide.h"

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
