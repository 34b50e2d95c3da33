/*
 * Turns each overlap into a hit report that carries levelNumber and the damage from
 * takeHeroBullet, for the level script to judge.
 */
#include "ground/kill_ufo.h"

#include "core/bullet.h"
#include "core/level_door.h"

namespace eg {

void KillUFO::describe(Fields& f) { f("levelNumber", levelNumber); }

void KillUFO::onOverlapBegin(GameObject& other) {
  int damage = takeHeroBullet(other, kFlyerDamage);
  Vec3 p = object().position();
  reportHit(scene(), {Foe::HuntingUfo, Vec3(p.x, p.y, 0), levelNumber, damage});
}

}  // namespace eg
