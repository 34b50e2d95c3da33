// Behaviours of this folder, by the names scene data uses.
#include "bosses/big_robot_controller.h"
#include "bosses/bomb_ball.h"
#include "bosses/command_center_controller.h"
#include "bosses/explosion.h"
#include "bosses/horizontal_elevator_flying.h"
#include "bosses/king_controller.h"
#include "bosses/king_speaking.h"
#include "bosses/printer.h"
#include "bosses/robot_bomber_controller.h"
#include "bosses/scenario_4.h"
#include "bosses/scenario_10.h"
#include "bosses/scenario_5.h"
#include "bosses/scenario_9.h"
#include "bosses/security_gun_controller.h"
#include "bosses/security_gun_rotatable.h"
#include "bosses/space_ship_back.h"
#include "bosses/space_ship_landing.h"
#include "bosses/traps.h"
#include "bosses/ufo_alien_controller.h"
#include "core/level_entry.h"
#include "platform/scene/behaviour.h"

namespace eg {

// Ties each behaviour class of the folder to a text name, so that scene data can ask for it by
// string, then hands over the functions that prepare a level before its scene loads. Each string
// repeats its class name exactly, including the small first letter of miniUFOController, so
// renaming a class here must not change the string that scenes already hold. A behaviour added to
// the folder needs its own line here, and its header above.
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
  r.add<KingController>("KingController");
  r.add<KingSpeaking>("KingSpeaking");
  r.add<Printer>("Printer");
  r.add<Scenario_10>("Scenario_10");
  r.add<SpaceShipBack>("SpaceShipBack");
  r.add<SecurityGunRotatable>("SecurityGunRotatable");
  r.add<IronBallController>("IronBallController");
  r.add<Field>("Field");
  r.add<Switch>("Switch");
  // What the level map sets before each of this folder's scenes loads.
  addLevelEntry("Level_3", &UFOAlienController::enter);
  // Scenario_4::enter and Scenario_10::enter are static because no scene object exists yet when
  // they run; both reset the class-wide lives and stage, so a replay starts with a fresh force.
  addLevelEntry("Level_4", &Scenario_4::enter);
  addLevelEntry("Level_5", &Scenario_5::enter);
  addLevelEntry("Level_9", &Scenario_9::enter);
  // The last fight is keyed by "Final", not by a level number.
  addLevelEntry("Final", &Scenario_10::enter);
}

}  // namespace eg
