#include "scenery/smoke_emitter.h"

#include "core/state/vehicle_spawner.h"
#include "platform/services/loop.h"

namespace eg {

void SmokeEmitter::describe(Fields& f) {
  f("launch", launch);
  f("smokePrefab", smokePrefab).required();
  f("rate", rate)("amount", amount);
}

void SmokeEmitter::onFirstFrame() { start("SpawnSmoke", SpawnSmoke()); }

void SmokeEmitter::onActivate() {
  if (started() && !isRunning("SpawnSmoke")) start("SpawnSmoke", SpawnSmoke());
}

Routine SmokeEmitter::SpawnSmoke() {
  for (;;) {
    if ((!state::VehicleSpawner::transportShift || launch) && count <= amount && smokePrefab) {
      scene().clone(smokePrefab, object().position(), 0);
      ++count;
    }
    co_await seconds(rate);
  }
}

}  // namespace eg
