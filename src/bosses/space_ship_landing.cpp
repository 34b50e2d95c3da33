#include "bosses/space_ship_landing.h"

#include "core/level_door.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace eg {

namespace {
// The approach: fast from the right, then a glide down to the street.
constexpr float kApproachUntilX = 10;   // m
constexpr float kApproachSpeed = 10;    // m/s, leftwards
constexpr float kLandedY = 2.5f;        // m: the glide ends here
constexpr Vec2 kGlide{-1.8f, -1};       // m/s
// The unloading: the crew sinks to the street, then the shooter walks out.
constexpr float kCrowdFloorY = 1;       // m, in the ship
constexpr float kCrowdAfter = 1;        // s after touch-down
constexpr float kShooterAfter = 1.5f;   // s after touch-down
constexpr float kCrewSpeed = 1.5f;      // m/s, the crowd down and the shooter out
// The take-off, in seconds after the hero is aboard.
constexpr float kDriverSitsAfter = 1;   // s
constexpr float kGearUpAfter = 3;       // s
constexpr float kLiftOffAfter = 2;      // s: the bottom engine starts
constexpr float kDepartAfter = 6;       // s: the back engine starts
constexpr float kGoneAfter = 14;        // s: the level is told
constexpr float kLiftSpeed = 0.5f;      // m/s, upwards
constexpr Vec2 kDepart{-1.6f, 0.5f};    // m/s
}  // namespace

void SpaceShipLanding::describe(Fields& f) {
  f("alienDriver", alienDriver)("alienCrowd", alienCrowd)("shooter", shooter).required();
  f("characterDriver", characterDriver).required();
  f("bottomEngine", bottomEngine)("backEngine", backEngine)("support", gear.support)("gondola", gear.gondola);
  f("door", gear.door).required();
  f("engine", engine)("stage", stage);
}

void SpaceShipLanding::onFirstFrame() { rb = object().getComponent<Rigidbody>(); }

void SpaceShipLanding::moveBy(Vec2 d) {
  if (rb) rb->movePosition(rb->position() + d);
  else object().translate(Vec3(d, 0), Space::World);
}

void SpaceShipLanding::Flying(float dt) {
  Vec3 p = object().position();
  if (p.x > kApproachUntilX) {
    moveBy(Vec2(-kApproachSpeed * dt, 0));
  } else if (p.y > kLandedY) {
    moveBy(Vec2(kGlide.x * dt, kGlide.y * dt));
  } else {
    if (engine) engine->stop();
    if (bottomEngine) bottomEngine->setActive(false);
    if (backEngine) backEngine->setActive(false);
    stage = 2;
  }
}

void SpaceShipLanding::LandingGears(float dt) {
  if (object().position().x >= 0) return;
  gear.lower(dt);
}

void SpaceShipLanding::unload(float dt) {
  timer += dt;
  if (alienCrowd && alienCrowd->localPosition().y > kCrowdFloorY && timer > kCrowdAfter) {
    alienCrowd->translate(Vec3(0, -kCrewSpeed * dt, 0), Space::Self);
    if (alienDriver) alienDriver->translate(Vec3(0, -kCrewSpeed * dt, 0), Space::Self);
  }
  if (!shooter) return;
  if (shooter->localPosition().x < 0 && timer > kShooterAfter) {
    if (!isSideSet) {
      if (auto* r = shooter->getComponent<SpriteRenderer>()) r->flipX = !r->flipX;
      isSideSet = true;
    }
    shooter->translate(Vec3(kCrewSpeed * dt, 0, 0), Space::Self);
  } else if (shooter->localPosition().x >= 0) {
    reportShipLanded(scene());
    stage = 3;
  }
}

void SpaceShipLanding::openDoor(float dt) { gear.openDoor(dt); }

void SpaceShipLanding::takeOffParts(float dt) {
  takeOffTimer += dt;
  gear.closeDoor(dt);
  if (takeOffTimer > kDriverSitsAfter && !isCharacterSit) {
    if (characterDriver) characterDriver->setActive(true);
    isCharacterSit = true;
  }
  if (takeOffTimer > kGearUpAfter) {
    gear.raise(dt);
  }
}

void SpaceShipLanding::takeOffFlight(float dt) {
  float t = takeOffTimer;
  if (t <= kLiftOffAfter) return;
  if (t <= kDepartAfter) {
    if (!isEngineStart) {
      if (bottomEngine) bottomEngine->setActive(true);
      if (engine) engine->play();
      isEngineStart = true;
    }
    moveBy(Vec2(0, kLiftSpeed * dt));
  } else if (t < kGoneAfter) {
    if (!isEngineBackStart) {
      if (backEngine) backEngine->setActive(true);
      isEngineBackStart = true;
    }
    moveBy(Vec2(kDepart.x * dt, kDepart.y * dt));
  } else {
    reportShipTookOff(scene());
  }
}

void SpaceShipLanding::everyFrame() {
  float dt = game().time().frameTime();
  switch (stage) {
    case 1:
      Flying(dt);
      if (stage == 1) LandingGears(dt);
      break;
    case 2: unload(dt); break;
    case 3: openDoor(dt); break;
    case 4: takeOffParts(dt); break;
    default: break;
  }
}

void SpaceShipLanding::everyPhysicsStep() {
  float dt = game().time().physicsStep();
  if (stage == 1) Flying(dt);
  else if (stage == 4) takeOffFlight(dt);
}

}  // namespace eg
