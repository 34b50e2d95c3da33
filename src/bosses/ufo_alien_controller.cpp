#include "bosses/ufo_alien_controller.h"

#include "core/level_entry.h"
#include "menus/page_of_menu_selection.h"
#include <algorithm>
#include <cmath>

#include "core/bullet.h"
#include "core/character.h"
#include "core/level_pause.h"
#include "core/names.h"
#include "platform/audio/audio.h"
#include "platform/scene/loading.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/base/random.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
constexpr float kExitX = -8.5f;
constexpr float kTurnHeight = 1.2f;
constexpr float kTopHeight = 15;
constexpr uint8_t kSoldierMode = 1;   // the deathMode of the soldiers it lands
constexpr int kSoldierPays = 2;       // of the mothership's lives
constexpr HeroBulletDamage kArmour{20, 60, 100};   // lives per hit: simple, round, rocket
constexpr Vec3 kEntry{0.2f, 6.5f, 0};  // m, above the top edge
// Each run of the cruise picks its borders at random from these ranges, in m.
constexpr float kUpperMin = 2, kUpperMax = 3.4f;     // height of the cruise
constexpr float kLowerMin = 0.25f, kLowerMax = 1;    // height it sinks to and lands soldiers
constexpr float kSideMin = 3.5f, kSideMax = 7.5f;    // distance out from the middle where it sinks
constexpr float kClimbPast = 0.5f;     // m over the cruise height it still climbs
// The first cruise, straight after the entry, runs with the dome's top (1.65 m over the centre)
// below the HUD band (from y 3.75 up at 16:9). It is lower than a drawn cruise height would put it,
// but the entry, the cruise and the dive all move at the same speed: the ship still turns down at
// the same x and lands its first soldiers at the same moment.
constexpr float kEntryCruiseTop = 3.75f - 1.65f - kClimbPast;
constexpr float kMiddle = 0.5f;        // m either side of x = 0: the climb starts here
constexpr float kOverHero = 1;         // m: this close above the hero its light goes off
constexpr float kSoldierDrop = 0.15f;  // m below it, one soldier a metre apart
constexpr int kSoldiersMin = 1, kSoldiersMax = 3;     // one more than this lands
constexpr float kWreckSpeed = 2;       // m/s, the wreck rises away
}  // namespace

void UFOAlienController::LoadLevelMap(Game& game) {
  game.time().setTimeScale(1);
  LevelPause::isPlaying = true;
  PageOfMenuSelection::openOnLevelMap();
  game.loading().loadAsync("Menu");
}

void UFOAlienController::IncreaseProgress(Game& game) {
  Prefs& p = game.prefs();
  if (p.getInt(key::Progress) <= 4) p.setInt(key::Progress, 5);
}

// As at the start: a fresh force.
void UFOAlienController::enter(Game& game) {
  groundEntry(game);
  livesUFO.reset();
}

void UFOAlienController::describe(Fields& f) {
  f("alienDieSound", alienDieSound)("guide", guide).required();
  f("circle", circle)("alienPrefab", alienPrefab).required();
  f("lightUFO", lightUFO).required();
  f("character", character).required();
  f("healthBar", healthBar).required();
  f("winText", winText).required();
  f("wreck", wreck);
}

void UFOAlienController::onCreate() { rb = object().getComponent<Rigidbody>(); }

void UFOAlienController::onFirstFrame() {
  object().setPosition(kEntry);
  Random& rnd = game().random();
  upperBorder = std::min(rnd.range(kUpperMin, kUpperMax), kEntryCruiseTop);
  lowerBorder = rnd.range(kLowerMin, kLowerMax);
  extremeBorder = rnd.range(kSideMin, kSideMax);
  LevelPause::isPlaying = true;
  game().time().setTimeScale(1);
  livesUFO = 100;
  if (character) {
    arrow = character->child(obj::Arrow);
    hero_ = character->getComponent<Character>();
  }
  if (PageOfMenuSelection::firstVisit(PageOfMenuSelection::Guide::Level3)) {
    start("GuideTimer", GuideTimer());
    PageOfMenuSelection::guideShown(PageOfMenuSelection::Guide::Level3);
  }
}

// Both moves start from the body's position at the start of the step, so when both are asked
// in one step the vertical one, asked last, wins.
void UFOAlienController::MovingVertical() {
  if (!rb) return;
  Vec2 p = rb->position();
  rb->movePosition(Vec2(p.x, p.y + float(flipY) * speed * game().time().physicsStep()));
}

void UFOAlienController::MovingHorizontal() {
  if (!rb) return;
  Vec2 p = rb->position();
  rb->movePosition(Vec2(p.x + float(flipX) * speed * game().time().physicsStep(), p.y));
}

void UFOAlienController::everyPhysicsStep() {
  if (!rb) return;
  Vec2 p = rb->position();
  if (livesUFO <= 0) {
    if (p.y < kTopHeight) MovingVertical();
    return;
  }
  if (Character::lives <= 0) return;
  if (p.y >= upperBorder + kClimbPast) MovingVertical();
  else if (p.y >= upperBorder) MovingHorizontal();
  if (flipY == -1 && std::fabs(p.x) > extremeBorder) MovingVertical();
  else if (flipY == 1 && p.y < upperBorder) MovingVertical();
}

void UFOAlienController::setLight(bool on) {
  if (lightUFO) lightUFO->setActive(on);
}

// Low over the street the light comes on and the cruise turns back.
void UFOAlienController::MovingController() {
  float y = object().position().y;
  // flipSet allows one reversal for each dip under the turn height; without it flipX would change
  // sign on every frame spent low.
  if (y < kTurnHeight && !flipSet) {
    setLight(true);
    flipX = int8_t(-flipX);
    flipSet = true;
  } else if (y >= kTurnHeight && flipSet) {
    setLight(false);
    flipSet = false;
  }
}

void UFOAlienController::everyFrame() {
  if (healthBar) healthBar->value = float(livesUFO.get());
  if (livesUFO <= 0) {
    Death();
    return;
  }
  if (Character::lives <= 0) return;
  MovingController();
  Vec3 p = object().position();
  if (p.y <= lowerBorder) {
    Spawn();
    flipYSet = false;
    flipY = 1;
    upperBorder = game().random().range(kUpperMin, kUpperMax);
  }
  if (std::fabs(p.x) < kMiddle && !flipYSet) {
    flipYSet = true;
    flipY = -1;
  }
  if (firePermission) {
    if (character && std::fabs(p.x - character->position().x) < kOverHero) start("LightOff", LightOff());
    firePermission = false;
    start("FireTimer", FireTimer());
  }
}

void UFOAlienController::Spawn() {
  if (!spawnPermission) return;
  Vec3 p = object().position();
  spawnCounter = game().random().range(kSoldiersMin, kSoldiersMax);
  for (int i = 0; i <= spawnCounter; ++i)
    scene().clone(alienPrefab, Vec3(p.x + float(i), p.y - kSoldierDrop, p.z));
  spawnPermission = false;
  start("SpawnTimer", SpawnTimer());
}

void UFOAlienController::Death() {
  if (!isSet) {
    if (alienDieSound) alienDieSound->play();
    LevelPause::isPlaying = false;
    speed = kWreckSpeed;
    flipY = 1;
    isSet = true;
    setLight(false);
    stop("LightOff");
    if (wreck) wreck->setActive(true);
  }
  aliens = scene().findAllWithTag(tag::Enemy);
  if (Character::lives <= 0 || aliens.size() > 2 || LevelPause::gameOver) return;
  if (!showAd) {
    if (hero_) hero_->isWin = true;
    showAd = true;
  }
  if (arrow) arrow->setActive(true);
  if (winText) winText->object().setActive(true);
  if (character && character->position().x < kExitX && !isWin) {
    IncreaseProgress(game());
    isWin = true;
  }
}

// A beaten mothership takes no more hits: its lives stay where the last hit left them.
void UFOAlienController::enemyDied(const EnemyReport& r) {
  if (r.kind == Foe::FootSoldier && r.mode == kSoldierMode) livesUFO -= kSoldierPays;
}

void UFOAlienController::onOverlapBegin(GameObject& other) {
  if (livesUFO <= 0) return;
  int damage = takeHeroBullet(other, kArmour);
  livesUFO -= damage;
}

Routine UFOAlienController::GuideTimer() {
  co_await seconds(1);
  if (guide) guide->setActive(true);
  if (circle) {
    Vec3 p = object().position();
    circle->setPosition(Vec3(p.x, p.y, circle->position().z));
  }
  game().time().setTimeScale(0);
}

Routine UFOAlienController::SpawnTimer() {
  co_await seconds(1.5);
  spawnPermission = true;
}

Routine UFOAlienController::FireTimer() {
  co_await seconds(1);
  firePermission = true;
}

Routine UFOAlienController::LightOff() {
  setLight(true);
  co_await seconds(1);
  setLight(false);
}

}  // namespace eg
