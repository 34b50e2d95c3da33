/*
 * Picks side and speed once on the first frame, then moves the vehicle until it passes an edge and
 * is destroyed. The shared transportShift is read again each frame, so a vehicle changes its
 * motion when scrolling starts or stops.
 */
#include "city/flying_vehicles_movement.h"

#include "city/vehicle_spawner.h"
#include "platform/services/loop.h"
#include "platform/base/random.h"
#include "platform/render/render.h"

namespace eg {

void FlyingVehiclesMovement::describe(Fields& f) { f("train", train)("edge", edge); }

void FlyingVehiclesMovement::onCreate() { sr_ = object().getComponent<SpriteRenderer>(); }

void FlyingVehiclesMovement::onFirstFrame() {
  Random& rnd = game().random();
  float e = float(edge), x;
  if (rnd.range(0, 1) == 1) {
    side = 1;
    x = VehicleSpawner::transportShift ? -e : e;
  } else {
    side = -1;
    if (!train && sr_) sr_->flipX = true;
    x = -e;
  }
  object().setPosition(Vec3(x, object().position().y, 0));
  speed = rnd.range(2.0f, 5.0f);
}

void FlyingVehiclesMovement::everyFrame() {
  float dt = game().time().frameTime(), e = float(edge);
  // While scrolling, both directions are removed only past the right edge, so a left-going vehicle
  // leaves there only if kShiftSpeed exceeds its own speed.
  if (VehicleSpawner::transportShift) {
    object().translate(Vec3((VehicleSpawner::kShiftSpeed - float(side) * speed) * dt, 0, 0), Space::World);
    if (object().position().x > e) scene().destroy(object());
  } else {
    object().translate(Vec3(-float(side) * speed * dt, 0, 0), Space::World);
    float x = object().position().x;
    if ((side < 0 && x > e) || (side > 0 && x < -e)) scene().destroy(object());
  }
}

}  // namespace eg
