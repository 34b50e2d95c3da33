/*
 * Starts one endless routine on the first frame that rolls for a vehicle every 3 seconds. isOn is
 * read at each roll, so clearing it pauses traffic without ending the routine.
 */
#include "city/vehicle_spawner.h"

#include "platform/services/loop.h"
#include "platform/base/random.h"

namespace eg {

void VehicleSpawner::describe(Fields& f) {
  f("flyingTrainPrefab", flyingTrainPrefab).required();
  f("flyingCarPrefab", flyingCarPrefab).required();
  f("isOn", isOn);
}

void VehicleSpawner::onFirstFrame() { start("SpawnTransport", SpawnTransport()); }

Routine VehicleSpawner::SpawnTransport() {
  for (;;) {
    Random& rnd = game().random();
    if (rnd.range(0, 1) == 0 && isOn) {
      // Both ends of range count: a try gives a train 1 time in 12, a car 5 in 12.
      const Template& t = rnd.range(0, 5) == 0 ? flyingTrainPrefab : flyingCarPrefab;
      float y = float(rnd.range(0, 5));
      if (t) scene().clone(t, Vec3(0, y, 0), 0);
    }
    co_await seconds(kTryEvery);
  }
}

}  // namespace eg
