// Behaviours of this folder, by the names scene data uses.
#include "bosses/command_center_controller.h"
#include "bosses/ufo_alien_controller.h"
#include "platform/behaviour.h"

namespace eg {

void registerBossesBehaviours(Registry& r) {
  r.add<UFOAlienController>("UFOAlienController");
  r.add<CommandCenterController>("CommandCenterController");
  r.add<miniUFOController>("miniUFOController");
}

}  // namespace eg
