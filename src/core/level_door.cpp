/*
 * Passes enemy and ship reports to the current scene's level script. The door is looked up through
 * a one-entry cache, and a report in a scene without a door is dropped.
 */
#include "core/level_door.h"

#include "platform/scene/handle.h"

namespace eg {

namespace {
// One scene at a time plays; its serial tells a gone scene's door from the current one.
struct DoorCache {
  uint64_t serial = 0;
  Handle object;
  LevelDoor* door = nullptr;
};
DoorCache gCache;
}  // namespace

LevelDoor* levelDoor(Scene& scene) {
  // The serial is compared first, so an entry from an earlier scene is not used; the handle then
  // shows whether the door's object still exists.
  if (gCache.door && gCache.serial == scene.serial() && gCache.object.get()) return gCache.door;
  gCache = DoorCache{};
  for (auto& o : scene.objects())
    if (auto* d = o->getComponent<LevelDoor>()) {
      gCache = DoorCache{scene.serial(), Handle(*o), d};
      return d;
    }
  // A miss is not cached: a door added later is found, but each report until then searches all the
  // objects.
  return nullptr;
}

void reportDeath(Scene& scene, const EnemyReport& report) {
  if (LevelDoor* d = levelDoor(scene)) d->enemyDied(report);
}

void reportHit(Scene& scene, const EnemyReport& report) {
  if (LevelDoor* d = levelDoor(scene)) d->enemyHit(report);
}

void reportEscape(Scene& scene, const EnemyReport& report) {
  if (LevelDoor* d = levelDoor(scene)) d->enemyEscaped(report);
}

void reportShipLanded(Scene& scene) {
  if (LevelDoor* d = levelDoor(scene)) d->shipLanded();
}

void reportShipTookOff(Scene& scene) {
  if (LevelDoor* d = levelDoor(scene)) d->shipTookOff();
}

}  // namespace eg
