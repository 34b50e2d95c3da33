#include "space/scenario_7.h"

#include "core/names.h"
#include "core/state/space_ship_controller.h"
#include "platform/log.h"
#include "platform/loop.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "space/flight_script.h"
#include "space/space_ship_controller.h"

namespace eg {

namespace {
constexpr float kPushForce = 100;
constexpr float kLeftBehind = 3;
constexpr int kProgressBefore = 8, kProgressAfter = 9;
}  // namespace

void Scenario_7::describe(Fields& f) {
  f("loader", loader).required();
  f("spaceShip", spaceShip).required();
  f("starPrefab", starPrefab).required();
  f("kometa", kometa).required();
  f("throughTime", throughTime).required();
  f("bikerPrefab", bikerPrefab).required();
  f("fighterPrefab", fighterPrefab).required();
  f("bomberPrefab", bomberPrefab).required();
  f("adWindow", adWindow).required();
  f("healthBar", healthBar)("winText", winText)("control", control)("delay", delay);
}

void Scenario_7::onCreate() {
  cam = scene().mainCamera();
  screen = ScreenBounds::of(cam);
  right = screen.right;
  if (spaceShip) {
    shipRB = spaceShip->getComponent<Rigidbody>();
    ship_ = spaceShip->getComponent<SpaceShipController>();
  }
  if (!ship_) logWarning("Scenario_7: \"spaceShip\" has no SpaceShipController");
}

void Scenario_7::onFirstFrame() {
  state::SpaceShipController::isGameStart = true;
  // The ship is in flight from the start: main flame on, lift flame off.
  if (spaceShip) {
    if (GameObject* e = spaceShip->child("BottomEngine")) e->setActive(false);
    if (GameObject* e = spaceShip->child("BackEngine")) e->setActive(true);
  }
  ApplySoundSwitch(game());
  Random& r = game().random();
  const ScreenBounds& b = screen;
  // One draw per statement: the order of a call's arguments differs between compilers.
  for (int i = 0; i < kStars; ++i) {
    const float y = r.range(screen.down, screen.up);
    const float x = r.range(screen.left, right.get());
    star = CloneStar(scene(), starPrefab, Vec2(x, y), b);
  }
  start("KometsSpawn", KometsSpawn());
}

Routine Scenario_7::KometsSpawn() {
  for (;;) {
    co_await seconds(kCometEvery);
    GenerateKomets();
  }
}

void Scenario_7::GenerateKomets() {
  if (lives <= 0) return;
  LaunchComet(scene(), kometa, screen, kometAngle);
}

void Scenario_7::everyFrame() {
  const float dt = game().time().frameTime();
  if (lives > 0) {
    if (healthBar) healthBar->value = float(lives.get());
    scenarioTimer += dt;
    if (scenarioTimer > delay) {
      rand = uint8_t(game().random().range(0, 9));
      switch (rand) {
        case 0: ShipsSpawn(bikerPrefab, 1); break;
        case 1: ShipsSpawn(bikerPrefab, 2); break;
        case 3: ShipsSpawn(bikerPrefab, 3); break;
        case 4: ShipsSpawn(bikerPrefab, 4); break;
        case 5: ShipsSpawn(fighterPrefab, 1); break;
        case 6: ShipsSpawn(fighterPrefab, 2); break;
        case 7: ShipsSpawn(fighterPrefab, 3); break;
        case 8: ShipsSpawn(fighterPrefab, 4); break;
        case 9: ShipsSpawn(bomberPrefab, 1); break;
        default: break;   // a quiet roll
      }
      scenarioTimer = 0;
    }
    return;
  }
  win(dt);
}

void Scenario_7::ShipsSpawn(const Template& ship, uint8_t pattern) {
  Random& r = game().random();
  auto at = [&](float x, float y) { scene().clone(ship, Vec3(x, y, 0), 0); };
  const float left = screen.left, up = screen.up;
  switch (pattern) {
    case 1:
      at(left - 4, r.range(screen.down, up));
      break;
    case 2:
      // Each ship of the line needs a fresh draw greater than the ships placed so far.
      for (int i = 0; i < r.range(1, 6); ++i) at(left - 4 * float(i), r.range(screen.down, up));
      break;
    case 3:
      at(left - 4, 0);
      at(left - 6, up / 3);
      at(left - 6, -up / 3);
      at(left - 8, up / 2);
      at(left - 8, -up / 2);
      at(left - 8, 0);
      break;
    case 4:
      at(left - 4, up / 2);
      at(left - 4, -up / 2);
      at(left - 4, 0);
      break;
    default:
      break;
  }
}

// The ship's own loss, not the level flow's flag, which is cleared a frame after it is raised.
bool Scenario_7::shipLost() const {
  return state::SpaceShipController::lives <= 0 || (ship_ && ship_->isGameOver);
}

void Scenario_7::win(float dt) {
  if (!isGiantStart) {
    scene().clone(throughTime, Vec3(right + kGiantFrom, 0, 0), 0);
    isGiantStart = true;
  }
  winTimer += dt;
  lives = 0;
  if (healthBar) healthBar->value = 0;
  if (!isWin && shipLost()) return;
  if (!isWin) {
    if (ship_) ship_->isWin = true;
    Prefs& prefs = game().prefs();
    if (prefs.getInt(key::Progress) <= kProgressBefore) prefs.setInt(key::Progress, kProgressAfter);
    stop("KometsSpawn");
    isWin = true;
  }
  if (winTimer > kReleaseAfter && !isSet && !isConstraintsSet) {
    if (shipRB) shipRB->setConstraints(false, false, true);
    isConstraintsSet = true;
  }
  if (spaceShip && spaceShip->position().x < screen.left - kLeftBehind && !isSet) {
    if (winText) winText->object().setActive(true);
    isSet = true;
  }
  if (winTimer > kEndAfter && !isLoad) {
    count = ship_ ? ship_->count : 0;
    EndFlight(scene(), count, adWindow, loader, control);
    isLoad = true;
  }
}

void Scenario_7::everyPhysicsStep() {
  if (lives <= 0 && isWin && winTimer > kReleaseAfter && !isSet && shipRB) shipRB->addForce(Vec2(-kPushForce, 0));
}

}  // namespace eg
