#include "ground/ufo_thief_spawn.h"

#include "platform/loop.h"
#include "platform/random.h"

namespace eg {

void UFOThiefSpawn::describe(Fields& f) { f("UFOThief", UFOThief).required();
  f("isWin", isWin); }

void UFOThiefSpawn::everyFrame() {
  timer += game().time().frameTime();
  if (timer > 4 && !isWin) {
    timer = 0;
    Random& rnd = game().random();
    if (rnd.range(0, 1) == 1) return;
    scene().clone(UFOThief, Vec3(float(rnd.range(-11, 10)), 7, 0));
  }
}

}  // namespace eg
