// Behaviours of this folder, by the names scene data uses.
#include "city/arrival.h"
#include "city/fighting_platform_controller.h"
#include "city/flying_vehicles_movement.h"
#include "city/police_car_chase.h"
#include "city/police_car_controller.h"
#include "city/scenario_8.h"
#include "city/vehicle_spawner.h"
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
}

}  // namespace eg
