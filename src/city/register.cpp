// Behaviours of this folder, by the names scene data uses.
#include "city/arrival.h"
#include "city/fighting_platform_controller.h"
#include "city/flying_vehicles_movement.h"
#include "city/police_car_chase.h"
#include "city/police_car_controller.h"
#include "city/scenario_8.h"
#include "city/vehicle_spawner.h"
#include "core/level_entry.h"
#include "platform/scene/behaviour.h"

namespace eg {

void registerCityBehaviours(Registry& r) {
  r.add<VehicleSpawner>("VehicleSpawner");
  r.add<FlyingVehiclesMovement>("FlyingVehiclesMovement");
  r.add<PoliceCarChase>("PoliceCarChase");
  r.add<PoliceCarController>("PoliceCarController");
  r.add<FightingPlatformController>("FightingPlatformController");
  r.add<Scenario_8>("Scenario_8");
  r.add<Arrival>("Arrival");
  // What the level map sets before each of this folder's scenes loads.
  addLevelEntry("Level_8", &Scenario_8::enter);
  // Level 2 lies in a street that does not scroll: its traffic, if any, keeps still.
  addLevelEntry("Level_2", &VehicleSpawner::stillCityEntry);
}

}  // namespace eg
