#include "city/scenario_8.h"

#include "core/level_entry.h"
#include "city/arrival.h"
#include "city/police_car_chase.h"
#include "city/police_car_controller.h"
#include "city/vehicle_spawner.h"
#include "core/character.h"
#include "core/item_movement.h"
#include "core/level_win.h"
#include "core/multi_touch.h"
#include "core/names.h"
#include "core/screen_bounds.h"
#include "menus/page_of_menu_selection.h"
#include "platform/render/camera.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/base/random.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
constexpr float kChaseAfter = 3;          // s into the flight: the police car gives chase
constexpr float kChaseAhead = 4;          // m ahead of the ship it starts
constexpr float kChaseAbove = 3;          // m above the screen's top edge
constexpr int kSoldierPays = 5;   // of the city force, per soldier the police cars let out
constexpr float kArriveAfter = 10;        // s: the city stops scrolling under the ship
constexpr float kNearAfter = 14;          // s: the near layer slides into place
constexpr float kNearSpeed = 5.2f;        // m/s
constexpr float kFarSpeed = 3;            // m/s, the far layer
constexpr float kStepOut = 0.7f;          // s the hero walks out of the gondola
constexpr float kMagnetLow = 7.3f;        // m: the magnet's lowest local height
constexpr float kMagnetGone = 15;         // m: the height at which it and the ship leave
constexpr float kMagnetSpeed = 3;         // m/s
constexpr float kLayersStart = -28;       // m: the city layers' x before they scroll in
constexpr float kHeroInShipY = 12;        // m: the hero waits above the screen until the landing
constexpr float kHeroStartX = 3, kHeroStartY = -1.8f;   // m: where he stands when the flight is skipped
// The first skyline: buildings every 2 m from x = -10 (some rolls leave a gap).
constexpr int kSkylineBuildings = 10, kSkylineSpacing = 2, kSkylineFrom = -10;
constexpr float kBuildingBehind = 4;      // m left of the screen a building, and the police car, come in
constexpr float kStoneBehind = 5;         // m, a stone, and the fighting platform
constexpr double kBuildingEvery = 0.5;    // s
constexpr double kStoneEvery = 1;         // s
constexpr float kPoliceCarY = 7;          // m
constexpr int kProgressBefore = 9, kProgressAfter = 10;
}  // namespace

void Scenario_8::enemyDied(const EnemyReport& r) {
  if (r.kind == Foe::FootSoldier && r.mode == PoliceCarController::kCityDeathMode) lives -= kSoldierPays;
}

// The platform's force is the level's: each hit on it comes off.
void Scenario_8::enemyHit(const EnemyReport& r) {
  if (r.kind == Foe::FightingPlatform) lives -= r.damage;
}

void Scenario_8::shipLanded() { isLanded = true; }

// As at the start: a fresh force.
void Scenario_8::enter(Game& game) {
  groundEntry(game);
  lives.reset();
  stage.reset();
  isLanded.reset();
  VehicleSpawner::transportShift = true;   // the flight over the scrolling city
}

void Scenario_8::describe(Fields& f) {
  f("nearObjects", nearObjects).required();
  f("farObjects", farObjects).required();
  f("skyscrapers", skyscrapers)("stones", stones);
  f("spaceShip", spaceShip).required();
  f("booth", booth)("boothBehindHero", boothBehindHero);
  f("magnet", magnet).required();
  f("driver", driver);
  f("policeCarPrefab", policeCarPrefab).required();
  f("policeCarChasePrefab", policeCarChasePrefab).required();
  f("fightingPlatformPrefab", fightingPlatformPrefab).required();
  f("healthBar", healthBar)("winText", winText);
  f("hiddenInFlight", hiddenInFlight);
}

void Scenario_8::onCreate() {
  // The screen edges are measured before the first frame because the openings and spawners place
  // things by them.
  cam = scene().mainCamera();
  if (!cam) return;
  const ScreenBounds b = ScreenBounds::of(cam);
  width = b.width;
  leftCorner = b.leftCorner;
  rightCorner = b.rightCorner;
  left = b.left;
  right = b.right;
  up = b.up;
}

void Scenario_8::onFirstFrame() {
  character = scene().find(obj::Player);
  if (character) arrow = character->child(obj::Arrow);
  if (spaceShip) {
    arrival_ = spaceShip->getComponent<Arrival>();
    if (arrival_) gondola_ = arrival_->gear.gondola;
  }
  if (PageOfMenuSelection::firstVisit(PageOfMenuSelection::Guide::Level8)) longOpening();
  else shortOpening();
}

void Scenario_8::longOpening() {
  for (GameObject* layer : {nearObjects, farObjects})
    if (layer) layer->setPosition(Vec3(kLayersStart, layer->position().y, 0));
  if (character) character->setPosition(Vec3(0, kHeroInShipY, 0));
  Character::isSleep = true;
  start("SpawnBuildings", SpawnBuildings());
  start("SpawnStones", SpawnStones());
  MultiTouch::touch = false;
  showFlightHidden(false);
  game().prefs().setInt(key::NewSession, 0);
  for (int i = 0; i < kSkylineBuildings; ++i) SpawnSkyscrapers(float(kSkylineSpacing * i + kSkylineFrom));
  PageOfMenuSelection::guideShown(PageOfMenuSelection::Guide::Level8);
}

void Scenario_8::shortOpening() {
  for (GameObject* layer : {nearObjects, farObjects})
    if (layer) layer->setPosition(Vec3(0, 0, 0));
  if (character) character->setPosition(Vec3(kHeroStartX, kHeroStartY, 0));
  if (spaceShip) scene().destroy(*spaceShip);
  spaceShip = nullptr;
  arrival_ = nullptr;
  gondola_ = nullptr;
  stage = 4;
  VehicleSpawner::transportShift = false;
  MultiTouch::touch = true;
  if (booth) booth->order = boothBehindHero;
}

void Scenario_8::showFlightHidden(bool shown) {
  for (GameObject* o : hiddenInFlight)
    if (o) o->setActive(shown);
}

void Scenario_8::scrollIn(GameObject* clone) {
  if (auto* m = clone->getComponent<ItemMovement>()) m->right = right;
}

void Scenario_8::SpawnSkyscrapers(float xPosition) {
  Random& rnd = game().random();
  if (rnd.range(0, 2) == 0 || skyscrapers.empty()) return;   // a gap in the skyline
  const Template& t = skyscrapers[rnd.range(0, int(skyscrapers.size()) - 1)];
  if (!t) return;
  GameObject& building = scene().clone(t, Vec3(xPosition, 0, 0), 0);
  spawned = building;
  // Only the building cloned now is mirrored.
  if (rnd.range(0, 1) == 1)
    if (GameObject* s = building.child("Sprite"))
      if (auto* sr = s->getComponent<SpriteRenderer>()) sr->flipX = true;
  scrollIn(&building);
}

Routine Scenario_8::SpawnBuildings() {
  for (;;) {
    SpawnSkyscrapers(left - kBuildingBehind);
    co_await seconds(kBuildingEvery);
  }
}

Routine Scenario_8::SpawnStones() {
  for (;;) {
    Random& rnd = game().random();
    if (rnd.range(0, 2) != 0 && !stones.empty()) {
      const Template& t = stones[rnd.range(0, int(stones.size()) - 1)];
      if (t) {
        GameObject& stone = scene().clone(t, Vec3(left - kStoneBehind, 0, 0), 0);
        spawned = stone;
        scrollIn(&stone);
      }
    }
    co_await seconds(kStoneEvery);
  }
}

void Scenario_8::showLives() {
  if (healthBar) healthBar->value = float(lives.get());
}

void Scenario_8::everyFrame() {
  if (lives <= 0) {
    lives = 0;
    showLives();
    isPermitted = Win(arrow, character, 1, winText, isPermitted);
    if (!isWin && isPermitted) winWork();
    return;
  }
  float dt = game().time().frameTime();
  timer += dt;
  showLives();
  if (stage == 0 && timer > kChaseAfter && !isInstantiate && spaceShip) {
    GameObject& chase = scene().clone(policeCarChasePrefab, Vec3(spaceShip->position().x + kChaseAhead, up + kChaseAbove, 0), 0);
    chaseSpawned = chase;
    if (auto* c = chase.getComponent<PoliceCarChase>()) c->spaceShip = spaceShip;
    isInstantiate = true;
  }
  if (stage == 0 && timer > kArriveAfter) arrive(dt);
  else byStage(dt);
}

void Scenario_8::arrive(float dt) {
  if (!stopped) {
    stop("SpawnBuildings");
    stopped = true;
  }
  // The near layer starts later but moves faster: 28 units at 5.2 from second 14 and 28 at 3 from
  // second 10 both end a little after second 19.
  if (nearObjects && nearObjects->position().x <= 0 && timer > kNearAfter) {
    if (!stonesStopped) {
      stop("SpawnStones");
      stonesStopped = true;
    }
    nearObjects->translate(Vec3(kNearSpeed * dt, 0, 0), Space::World);
  }
  if (farObjects && farObjects->position().x <= 0) {
    farObjects->translate(Vec3(kFarSpeed * dt, 0, 0), Space::World);
  } else if (!shipStart) {
    // Runs once, when the far layer has come to rest: the ship may land, the chase car leaves and
    // the traffic stops being carried along.
    shipStart = true;
    if (arrival_) arrival_->landing = true;
    if (GameObject* chase = chaseSpawned.get())
      if (auto* c = chase->getComponent<PoliceCarChase>()) c->forward = true;
    VehicleSpawner::transportShift = false;
  }
  if (!isLanded) return;
  if (booth) booth->order = boothBehindHero;
  if (driver) driver->setActive(false);
  if (character && gondola_) character->setPosition(gondola_->position() + Vec3(1, 0, 0));
  // Stage 1 measures the hero's walk with the same timer, so it has to restart here.
  timer = 0;
  stage = 1;
}

void Scenario_8::byStage(float dt) {
  switch (stage) {
    case 1:
      if (timer >= kStepOut) {
        MultiTouch::touch = true;
        showFlightHidden(true);
        Character::isSleep = true;
        stage = 2;
        break;
      }
      if (!wakeUp) {
        Character::isSleep = false;
        wakeUp = true;
      }
      Character::horizontalPlayer = 1;
      break;
    case 2:
      if (!magnet) { stage = 3; break; }
      if (magnet->localPosition().y > kMagnetLow) {
        magnet->translate(Vec3(0, -kMagnetSpeed * dt, 0), Space::Self);
        break;
      }
      Character::isSleep = false;
      if (spaceShip)
        if (auto* rb = spaceShip->getComponent<Rigidbody>()) rb->setSimulated(false);
      stage = 3;
      break;
    case 3:
      if (magnet && magnet->position().y < kMagnetGone) {
        magnet->translate(Vec3(0, kMagnetSpeed * dt, 0), Space::Self);
        if (spaceShip) spaceShip->translate(Vec3(0, kMagnetSpeed * dt, 0), Space::Self);
        break;
      }
      if (spaceShip) scene().destroy(*spaceShip);
      spaceShip = nullptr;
      arrival_ = nullptr;
      gondola_ = nullptr;
      stage = 4;
      break;
    case 4:
      scene().clone(policeCarPrefab, Vec3(left - kBuildingBehind, kPoliceCarY, 0), 0);
      stage = 5;
      break;
    case 5:
      // At or below: a payment that jumps past the mark still brings the platform.
      if (lives <= kPlatformAt && !platformSpawned) {
        scene().clone(fightingPlatformPrefab, Vec3(left - kStoneBehind, 0, 0), 0);
        platformSpawned = true;
        stage = 6;
      }
      break;
    default:
      break;
  }
}

void Scenario_8::winWork() {
  if (character)
    if (auto* c = character->getComponent<Character>()) c->isWin = true;
  Prefs& prefs = game().prefs();
  if (prefs.getInt(key::Progress) <= kProgressBefore) prefs.setInt(key::Progress, kProgressAfter);
  isWin = true;
}

}  // namespace eg
