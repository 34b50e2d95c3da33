/*
 * Hands each overlapping object to takeHeroBullet and, in level 1, takes the returned damage off
 * the level's lives.
 */
#include "ground/kill_ufo.h"

#include "core/bullet.h"
#include "ground/scenario_1.h"

namespace eg {

void KillUFO::describe(Fields& f) { f("levelNumber", levelNumber); }

void KillUFO::onOverlapBegin(GameObject& other) {
  int damage = takeHeroBullet(other, {5, 20, 50});
  if (levelNumber == 1) state::Scenario_1::lives -= damage;
}

}  // namespace eg
