/*
 * Clones smoke puffs at its own position from a timed routine, which starts on the first frame and
 * again on activation if it has stopped. Since count is a member, a restarted routine goes on from
 * the puffs already made.
 */
#include "scenery/smoke_emitter.h"

#include "core/city_scroll.h"
#include "platform/services/loop.h"

namespace eg {

void SmokeEmitter::describe(Fields& f) {
  f("launch", launch);
  f("smokePrefab", smokePrefab).required();
  f("rate", rate)("amount", amount);
}

void SmokeEmitter::onFirstFrame() {
  if (CityScroll* c = findCityScroll(scene())) city_ = c->object();
  start("SpawnSmoke", SpawnSmoke());
}

// With no city object, or none carrying a CityScroll, this is false and the emitter does not wait.
bool SmokeEmitter::cityScrolls() const {
  const GameObject* o = city_.get();
  const CityScroll* c = o ? o->getComponent<CityScroll>() : nullptr;
  return c && c->cityScrolls();
}

void SmokeEmitter::onActivate() {
  if (started() && !isRunning("SpawnSmoke")) start("SpawnSmoke", SpawnSmoke());
}

Routine SmokeEmitter::SpawnSmoke() {
  for (;;) {
    // The test includes amount itself: with amount 2, counts 0, 1 and 2 pass, which makes three
    // puffs.
    if ((!cityScrolls() || launch) && count <= amount && smokePrefab) {
      scene().clone(smokePrefab, object().position(), 0);
      ++count;
    }
    co_await seconds(rate);
  }
}

}  // namespace eg
