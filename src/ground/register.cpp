// Behaviours of this folder, by the names scene data uses.
#include "ground/angry_ufo.h"
#include "ground/car_moving.h"
#include "ground/enemy_ground.h"
#include "ground/flying_robot.h"
#include "ground/kill_ufo.h"
#include "ground/scenario_1.h"
#include "ground/scenario_2.h"
#include "ground/traffic.h"
#include "ground/ufo_thief.h"
#include "ground/ufo_thief_spawn.h"
#include "core/level_entry.h"
#include "platform/scene/behaviour.h"

namespace eg {

void registerGroundBehaviours(Registry& r) {
  r.add<EnemyGround>("EnemyGround");
  r.add<Scenario_1>("Scenario_1");
  r.add<FlyingRobot>("FlyingRobot");
  r.add<Scenario_2>("Scenario_2");
  r.add<KillUFO>("KillUFO");
  r.add<AngryUFO>("AngryUFO");
  r.add<Traffic>("Traffic");
  r.add<CarMoving>("CarMoving");
  r.add<UFOThiefSpawn>("UFOThiefSpawn");
  r.add<UFOThief>("UFOThief");
  // What the level map sets before each of this folder's scenes loads.
  addLevelEntry("Level_1", &Scenario_1::enter);
  addLevelEntry("Level_2", &Scenario_2::enter);
}

}  // namespace eg
