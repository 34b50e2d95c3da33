/*
 * Runs level 1 as a chain of stages. After a wait, everyFrame calls LandingUFO for stages 1 and 2
 * and AngryUFO for stage 3, keeps the returned object in a handle and passes it back on the next
 * frame, so an empty handle means a fresh clone. Enemy reports lower the shared lives, and once
 * these are spent everyFrame asks Win and books the result through winWork. For the hunting UFO,
 * everyFrame sets phase and down, and everyPhysicsStep moves the body by them.
 */
#include "ground/scenario_1.h"

#include "core/level_entry.h"
#include <cmath>

#include "core/character.h"
#include "core/level_pause.h"
#include "core/level_win.h"
#include "core/names.h"
#include "core/play_area.h"
#include "ground/enemy_ground.h"
#include "ground/kill_ufo.h"
#include "ground/ufo_thief.h"
#include "ground/ufo_thief_spawn.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
constexpr float kBusDelay = 5;                      // s before each bus
constexpr float kUfoDelay = 10;                     // s before the hunting UFO
constexpr Vec2 kFirstBusLanding{-6, -1.8f};         // on the street
constexpr Vec2 kSecondBusLanding{6, 2.8f};          // on the roof
constexpr float kBusDescent = 3;                    // m/s
constexpr float kUfoEntryX = -4;                    // m
// What the alien force pays: each landed soldier's death, each hit on the hunting UFO.
constexpr uint8_t kSoldierMode = 2;                 // the landed soldiers' deathMode
// Ten landed soldiers pay 10 x 5 = 50 of the force's 100; the other 50 has to come from hits on
// the hunting UFO.
constexpr int kSoldierPays = 5;                     // lives of the force
constexpr uint8_t kHuntingUfoLevel = 1;             // the hunting UFO's levelNumber
}  // namespace

// As at the start: a fresh force.
void Scenario_1::enter(Game& game) {
  groundEntry(game);
  lives.reset();
}

void Scenario_1::describe(Fields& f) {
  f("healthBar", healthBar).required();
  f("UFO", UFO).required();
  f("UFOBus", UFOBus).required();
  f("AlienGround", AlienGround).required();
  f("startWindow", startWindow).required();
  f("guide_1", guide_1).required();
  f("guide_2", guide_2).required();
  f("winText", winText).required();
}

void Scenario_1::onFirstFrame() {
  character = scene().find(obj::Player);
  if (character) arrow = character->child(obj::Arrow);
  if (GameObject* t = scene().find("TrafficSpawner")) thiefSpawn_ = t->getComponent<UFOThiefSpawn>();
  if (startWindow) startWindow->setActive(true);
  game().time().setTimeScale(0);
}

void Scenario_1::everyFrame() {
  // With the hero out of lives the script stands still: no more spawns, and no win either.
  if (state::Character::lives <= 0) return;
  timer += game().time().frameTime();
  if (timer > kBusDelay && stage == 1) {
    spawned_1 = LandingUFO(kFirstBusLanding, true, spawned_1.get());
  } else if (timer > kBusDelay && stage == 2) {
    spawned_2 = LandingUFO(kSecondBusLanding, false, spawned_2.get());
  } else if (timer > kUfoDelay && stage == 3) {
    spawned_3 = AngryUFO(spawned_3.get());
  }
  if (lives <= 0) {
    isPermitted = Win(arrow, character, 1, winText, isPermitted);
    if (isPermitted && !isWin) winWork();
  }
  if (healthBar) healthBar->value = float(lives.get());
}

void Scenario_1::winWork() {
  if (character)
    if (auto* c = character->getComponent<Character>()) c->isWin = true;
  if (thiefSpawn_) thiefSpawn_->isWin = true;
  if (winText) winText->object().setActive(true);
  Prefs& prefs = game().prefs();
  // Progress only rises here: 2 becomes 3, while a player who replays the level with 5 keeps 5.
  if (prefs.getInt(key::Progress) <= 2) prefs.setInt(key::Progress, 3);
  isWin = true;
}

// Does one frame of a landing: the first call clones the bus at the top, later calls lower it, and
// the call that finds it at place.y or below unloads it and advances stage, which ends the calls
// for this bus.
GameObject* Scenario_1::LandingUFO(Vec2 place, bool flip, GameObject* bus) {
  if (!bus) {
    bus = &scene().clone(UFOBus, Vec3(place.x, play_area::kTop, 0));
    if (flip) {
      if (auto* sr = bus->getComponent<SpriteRenderer>()) sr->flipX = true;
      if (GameObject* army = bus->child("AlienArmy"))
        if (auto* sr = army->getComponent<SpriteRenderer>()) sr->flipX = true;
    }
    return bus;
  }
  if (bus->position().y > place.y) {
    bus->translate(Vec3(0, -kBusDescent * game().time().frameTime(), 0), Space::World);
    return bus;
  }
  if (auto* motor = bus->getComponent<AudioSource>()) motor->loop = false;
  if (GameObject* army = bus->child("AlienArmy")) army->setActive(false);
  if (stage == 1 && guide_1) {
    guide_1->setActive(true);
    game().time().setTimeScale(0);
  }
  for (int i = 0; i < 5; ++i) {
    // For the first bus, place.x of -6 puts the five soldiers at x -9, -8, -7, -6 and -5.
    GameObject& alien = scene().clone(AlienGround, Vec3(place.x - 3 + float(i), place.y, 0));
    spawnedAlien = alien;
    if (auto* e = alien.getComponent<EnemyGround>()) {
      e->deathMode = kSoldierMode;
      e->onRoof = true;
    }
  }
  // The next wait runs from this landing: 5 s to the second bus, 10 s to the UFO.
  timer = 0;
  ++stage;
  return bus;
}

void Scenario_1::enemyDied(const EnemyReport& r) {
  if (r.kind == Foe::FootSoldier && r.mode == kSoldierMode) lives -= kSoldierPays;
}

void Scenario_1::enemyHit(const EnemyReport& r) {
  if (r.kind == Foe::HuntingUfo && r.mode == kHuntingUfoLevel) lives -= r.damage;
}

GameObject* Scenario_1::AngryUFO(GameObject* ufo) {
  if (!ufo) {
    ufo = &scene().clone(UFO, Vec3(kUfoEntryX, play_area::kTop, 0));
    // The hunting UFO is the thief UFO without its thieving.
    if (auto* thief = ufo->getComponent<UFOThief>()) thief->enabled = false;
    // enemyHit counts only hits that carry this number; KillUFO's own default is 0.
    if (auto* k = ufo->getComponent<KillUFO>()) k->levelNumber = kHuntingUfoLevel;
    rbUFO = ufo->getComponent<Rigidbody>();
    lightUFO = ufo->child(obj::UFOLight);
    start("MessageDelay", MessageDelay());
    return ufo;
  }
  if (lives < 1) {
    phase = 3;
    if (GameObject* light = lightUFO.get()) light->setActive(false);
    return ufo;
  }
  float dx = ufo->position().x - (character ? character->position().x : 0);
  // With the UFO at x 3 and the hero at 1, dx is 2 and phase 1 takes it left. Within 0.4 m either
  // way it hovers, so it does not swing back and forth over him.
  phase = dx > 0.4f ? 1 : dx < -0.4f ? 2 : 0;
  if (ufo->position().y > 2) {
    down = true;
    return ufo;
  }
  // With the hero within 0.5 m, a descent still under way lasts until DeathLight ends: 0.75 s at
  // 2.5 m/s, about 1.9 m more. Farther away it stops at once.
  if (std::fabs(dx) < 0.5f) {
    if (!lightStarted) {
      lightStarted = true;
      start("DeathLight", DeathLight());
    }
  } else {
    down = false;
  }
  return ufo;
}

void Scenario_1::everyPhysicsStep() {
  if (state::Character::lives <= 0 || !rbUFO || !spawned_3) return;
  float step = game().time().physicsStep();
  Vec2 pos = rbUFO->position();
  // down outranks phase, so the UFO does not sink and move sideways in the same step.
  if (down) {
    rbUFO->movePosition(pos + Vec2(0, -2.5f * step));
    return;
  }
  switch (phase) {
    case 1: rbUFO->movePosition(pos + Vec2(-step, 0)); break;
    case 2: rbUFO->movePosition(pos + Vec2(step, 0)); break;
    case 3: rbUFO->movePosition(pos + Vec2(0, 5 * step)); break;
    default: break;
  }
}

Routine Scenario_1::MessageDelay() {
  co_await seconds(2);
  if (guide_2) guide_2->setActive(true);
  game().time().setTimeScale(0);
}

// Toggles the light once and holds it for 0.75 s. Clearing lightStarted lets AngryUFO start the
// next toggle, so the light goes on and off while the hero stays beneath.
Routine Scenario_1::DeathLight() {
  if (GameObject* light = lightUFO.get()) light->setActive(!light->activeSelf());
  co_await seconds(0.75);
  lightStarted = false;
  down = false;
}

}  // namespace eg
