/*
 * Steps the car through its stages once a frame: descend, let the soldiers out, show the engines
 * again, then wait and leave. The timer runs only in the last stage, so the wait counts from the
 * landing.
 */
#include "city/police_car_controller.h"

#include "ground/enemy_ground.h"
#include "platform/services/loop.h"

namespace eg {

void PoliceCarController::describe(Fields& f) {
  f("police", police)("bottomEngine", bottomEngine)("backEngine", backEngine);
  f("alienPrefab", alienPrefab).required();
  f("alienWithCannonPrefab", alienWithCannonPrefab).required();
}

Handle PoliceCarController::letOut(const Template& t, float x, float y) {
  // With an empty template the previous handle comes back, so spawned keeps its value.
  if (!t) return spawned;
  GameObject& o = scene().clone(t, Vec3(x, y, 0), 0);
  // Scenario_8 takes 5 from the city force when a foot soldier dies with this mode: two deaths
  // bring 300 to 290, its mark for the fighting platform.
  if (auto* e = o.getComponent<EnemyGround>()) e->deathMode = kCityDeathMode;
  return Handle(o);
}

void PoliceCarController::everyFrame() {
  float dt = game().time().frameTime();
  Vec3 p = object().position();
  switch (stage) {
    case 0:
      if (p.y > kStreetY) {
        object().translate(Vec3(2, -2, 0) * dt, Space::Self);
        break;
      }
      spawned = letOut(alienPrefab, p.x + 1, p.y);
      spawned = letOut(alienWithCannonPrefab, p.x - 1, p.y);
      for (GameObject* o : {bottomEngine, backEngine, police})
        if (o) o->setActive(false);
      stage = 1;
      break;
    case 1:
      // Only the engines return, a frame after going dark; the officer stays hidden.
      for (GameObject* o : {bottomEngine, backEngine})
        if (o) o->setActive(true);
      stage = 2;
      break;
    default:
      timer += dt;
      if (timer > kWait) {
        object().translate(Vec3(1, 1, 0) * dt, Space::Self);
        if (object().position().x > kGoneX) scene().destroy(object());
      }
      break;
  }
}

}  // namespace eg
