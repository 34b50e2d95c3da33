/*
 * Steals a car in four phases: everyFrame decides when to change phase, and everyPhysicsStep moves
 * the body to suit the current one. The car is held through a handle, because it can be destroyed
 * during the approach or the lift; the thief then goes back to choosing. The car's isCaught flag
 * keeps two thieves from taking the same one.
 */
#include "ground/ufo_thief.h"

#include <cmath>

#include "core/names.h"
#include "core/play_area.h"
#include "ground/car_moving.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/base/random.h"

namespace eg {

namespace {
constexpr float kHoverAboveCar = 4;   // m
constexpr float kArrived = 0.1f;       // m
// With speed_2 at 0.6 this gives 3 m/s sideways, and kClimbAway gives 4.2 m/s upwards.
constexpr float kDriftWithCar = 5;     // times speed_2, sideways while lifting
constexpr float kClimbAway = 7;        // times speed_2, up with the car inside
}  // namespace

void UFOThief::describe(Fields& f) { f("speed", speed)("speed_2", speed_2); }

void UFOThief::onFirstFrame() {
  rb_ = object().getComponent<Rigidbody>();
  light_ = object().child(obj::UFOLight);
}

void UFOThief::onDestroy() { target.reset(); }

void UFOThief::everyFrame() {
  Vec3 p = object().position();
  if (play_area::beyondSides(p)) scene().destroy(object());
  switch (phase) {
    case 0: {
      cars.clear();
      // The search can still return cars that are being destroyed, so they are left out. With no
      // car left, phase stays 0 and the search repeats on the next frame.
      for (GameObject* o : scene().findAllWithTag(tag::Car))
        if (!o->isDestroying()) cars.push_back(o);
      if (!cars.empty()) {
        target = cars[size_t(game().random().range(0, int(cars.size()) - 1))];
        phase = 1;
      }
      break;
    }
    case 1: {
      GameObject* car = target.live();
      if (!car) { target.reset(); phase = 0; break; }
      Vec3 t = car->position();
      Vec3 aim(t.x, t.y + kHoverAboveCar, t.z);
      Vec2 d = (aim.xy() - p.xy()).normalized();
      delta = Vec3(d, 0);
      if (std::fabs(p.x - aim.x) < kArrived && std::fabs(p.y - aim.y) < kArrived) {
        auto* moving = car->getComponent<CarMoving>();
        // Another thief may have caught this car during the approach; then a new one is chosen.
        if (!moving || moving->isCaught) { target.reset(); phase = 0; break; }
        moving->isCaught = true;
        liftLeft_ = moving->side;
        if (light_) light_->setActive(true);
        phase = 2;
      }
      break;
    }
    case 2: {
      GameObject* car = target.live();
      if (!car) { target.reset(); phase = 0; break; }
      // In phase 2 this UFO moves only sideways, so the height gap closes through the car's own
      // movement.
      if (std::fabs(p.y - car->position().y) < kArrived) {
        scene().destroy(*car);
        target.reset();
        if (light_) light_->setActive(false);
        phase = 3;
      }
      break;
    }
    case 3:
      if (play_area::aboveTop(p)) scene().destroy(object());
      break;
    default: break;
  }
}

void UFOThief::everyPhysicsStep() {
  if (!rb_) return;
  float step = game().time().physicsStep();
  Vec2 pos = rb_->position();
  switch (phase) {
    case 1: rb_->movePosition(pos + delta.xy() * (speed * step)); break;
    case 2:
      // The car's own sideways speed while it is lifted.
      rb_->movePosition(pos + Vec2((liftLeft_ ? -1.0f : 1.0f) * speed_2 * kDriftWithCar * step, 0));
      break;
    case 3: rb_->movePosition(pos + Vec2(0, speed_2 * kClimbAway * step)); break;
    default: break;
  }
}

}  // namespace eg
