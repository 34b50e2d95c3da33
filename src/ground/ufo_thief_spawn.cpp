#include "ground/ufo_thief_spawn.h"

#include "core/play_area.h"
#include "platform/services/loop.h"
#include "platform/base/random.h"

namespace eg {

namespace {
constexpr float kInterval = 4;   // s between chances of a thief
constexpr int kLeftmost = -11, kRightmost = 10;   // m: where a thief appears
}  // namespace

void UFOThiefSpawn::describe(Fields& f) { f("UFOThief", UFOThief).required();
  f("isWin", isWin); }

void UFOThiefSpawn::everyFrame() {
  timer += game().time().frameTime();
  if (timer > kInterval && !isWin) {
    timer = 0;
    Random& rnd = game().random();
    if (rnd.range(0, 1) == 1) return;
    scene().clone(UFOThief, Vec3(float(rnd.range(kLeftmost, kRightmost)), play_area::kTop, 0));
  }
}

}  // namespace eg
