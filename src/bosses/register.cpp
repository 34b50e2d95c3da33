// Behaviours of this folder, by the names scene data uses.
#include "bosses/big_robot_controller.h"
#include "bosses/bomb_ball.h"
#include "bosses/command_center_controller.h"
#include "bosses/explosion.h"
#include "bosses/horizontal_elevator_flying.h"
#include "bosses/robot_bomber_controller.h"
#include "bosses/scenario_4.h"
#include "bosses/scenario_5.h"
#include "bosses/scenario_9.h"
#include "bosses/security_gun_controller.h"
#include "bosses/space_ship_landing.h"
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
  r.add<Scenario_5>("Scenario_5");
  r.add<SpaceShipLanding>("SpaceShipLanding");
  r.add<BombBall>("BombBall");
  r.add<HorizontalElevatorFlying>("HorizontalElevatorFlying");
  r.add<RobotBomberController>("RobotBomberController");
  r.add<Scenario_9>("Scenario_9");
  r.add<SecurityGunController>("SecurityGunController");
}

}  // namespace eg
