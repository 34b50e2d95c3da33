#pragma once
// The door of the level a scene plays. An enemy reports here what befell it (its kind, its place
// and the level number it carries as data); the level's script owns its counters and its table of
// what each report pays. No enemy writes a level's state.
#include <cstdint>

#include "platform/scene/behaviour.h"

namespace eg {

// Who reports.
enum class Foe : uint8_t {
  FootSoldier, FlyingRobot, RobotBomber, AngryUfo, HuntingUfo,
  // Found in one level each, which counts them by kind alone.
  BigRobot, SecurityGun, King, PatrolGun, Asteroid, StarShip, FightingPlatform,
};

struct EnemyReport {
  Foe kind;
  Vec3 at;          // the enemy's position, z = 0
  uint8_t mode;     // the level it says it pays into (deathMode, sceneNumber, level); 0: none
  int damage = 0;   // a hit's damage, or what a death or an escape costs the level's force
};

// Implemented by the level's script.
class LevelDoor : public Behaviour {
 public:
  // Once per death.
  virtual void enemyDied(const EnemyReport&) {}
  // Each hero bullet that hit (the hunting UFO of level 1 counts its hits).
  virtual void enemyHit(const EnemyReport&) {}
  // An enemy that left the screen alive.
  virtual void enemyEscaped(const EnemyReport&) {}
  // The level's own ship is down and has opened up (its crew out, or its door open).
  virtual void shipLanded() {}
  // The level's own ship has taken off with the hero.
  virtual void shipTookOff() {}
  // The points of the run, for a level that counts them (the game over shows them).
  virtual int points() const { return 0; }
  // The player leaves the level by its menu for the main menu.
  virtual void leftForMenu() {}
};

// The scene's door: the first object, active or not, that carries one. Found on the first report
// of a scene and kept for it; null while the scene has none.
LevelDoor* levelDoor(Scene& scene);
void reportDeath(Scene& scene, const EnemyReport& report);
void reportHit(Scene& scene, const EnemyReport& report);
void reportEscape(Scene& scene, const EnemyReport& report);
void reportShipLanded(Scene& scene);
void reportShipTookOff(Scene& scene);

}  // namespace eg
