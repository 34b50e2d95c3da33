/*
 * Rolls for a car whenever the timer passes instPeriod and clones it at the end of the street that
 * its lane starts from.
 */
#include "ground/traffic.h"

#include "platform/services/loop.h"
#include "platform/base/random.h"

namespace eg {

void Traffic::describe(Fields& f) { f("cars", cars).required();
  f("instPeriod", instPeriod); }

void Traffic::everyFrame() {
  timer += game().time().frameTime();
  if (timer > instPeriod) {
    SpawnAttempt();
    timer = 0;
  }
}

void Traffic::SpawnAttempt() {
  Random& rnd = game().random();
  if (rnd.range(0, 1) == 1) return;
  chanceCar = rnd.range(0, 4);
  side = rnd.range(0, 1);
  // Near lane from the left, far lane from the right.
  positionX = side == 0 ? -14.0f : 14.0f;
  positionY = side == 0 ? -4.5f : -3.0f;
  // A roll past the end of the list sends nothing: with three cars, rolls 3 and 4 stay empty.
  if (chanceCar < int(cars.size())) scene().clone(cars[size_t(chanceCar)], Vec3(positionX, positionY, 0));
}

}  // namespace eg
