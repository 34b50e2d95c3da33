#include "bosses/space_ship_landing.h"

#include "core/level_door.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace eg {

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
  if (p.x > 10) {
    moveBy(Vec2(-10 * dt, 0));
  } else if (p.y > 2.5f) {
    moveBy(Vec2(-1.8f * dt, -dt));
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
  if (alienCrowd && alienCrowd->localPosition().y > 1 && timer > 1) {
    alienCrowd->translate(Vec3(0, -1.5f * dt, 0), Space::Self);
    if (alienDriver) alienDriver->translate(Vec3(0, -1.5f * dt, 0), Space::Self);
  }
  if (!shooter) return;
  if (shooter->localPosition().x < 0 && timer > 1.5f) {
    if (!isSideSet) {
      if (auto* r = shooter->getComponent<SpriteRenderer>()) r->flipX = !r->flipX;
      isSideSet = true;
    }
    shooter->translate(Vec3(1.5f * dt, 0, 0), Space::Self);
  } else if (shooter->localPosition().x >= 0) {
    reportShipLanded(scene());
    stage = 3;
  }
}

void SpaceShipLanding::openDoor(float dt) { gear.openDoor(dt); }

void SpaceShipLanding::takeOffParts(float dt) {
  takeOffTimer += dt;
  gear.closeDoor(dt);
  if (takeOffTimer > 1 && !isCharacterSit) {
    if (characterDriver) characterDriver->setActive(true);
    isCharacterSit = true;
  }
  if (takeOffTimer > 3) {
    gear.raise(dt);
  }
}

void SpaceShipLanding::takeOffFlight(float dt) {
  float t = takeOffTimer;
  if (t <= 2) return;
  if (t <= 6) {
    if (!isEngineStart) {
      if (bottomEngine) bottomEngine->setActive(true);
      if (engine) engine->play();
      isEngineStart = true;
    }
    moveBy(Vec2(0, 0.5f * dt));
  } else if (t < 14) {
    if (!isEngineBackStart) {
      if (backEngine) backEngine->setActive(true);
      isEngineBackStart = true;
    }
    moveBy(Vec2(-1.6f * dt, 0.5f * dt));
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
