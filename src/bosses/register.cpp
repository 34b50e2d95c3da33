// Behaviours of this folder, by the names scene data uses.
#include "bosses/big_robot_controller.h"
#include "bosses/command_center_controller.h"
#include "bosses/explosion.h"
#include "bosses/scenario_4.h"
#include "bosses/ufo_alien_controller.h"
#include "platform/behaviour.h"

namespace eg {

void registerBossesBehaviours(Registry& r) {
  r.add<UFOAlienController>("UFOAlienController");
  r.add<CommandCenterController>("CommandCenterController");
  r.add<miniUFOController>("miniUFOController");
  r.add<Scenario_4>("Scenario_4");
  r.add<BigRobotController>("BigRobotController");
  r.add<Explosion>("Explosion");
}

}  // namespace eg
