#include "bosses/space_ship_landing.h"

#include <cmath>

#include "bosses/state/scenario_5.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace eg {

namespace {
// An angle about the screen normal as 0 <= z < 360.
float zOf(const GameObject& o) {
  float a = std::fmod(o.localAngle(), 360.0f);
  return a < 0 ? a + 360.0f : a;
}
void lower(GameObject* part, float speed, float dt, float until) {
  if (part && part->localPosition().y > until) part->translate(Vec3(0, -speed * dt, 0), Space::Self);
}
void raise(GameObject* part, float speed, float dt, float until) {
  if (part && part->localPosition().y < until) part->translate(Vec3(0, speed * dt, 0), Space::Self);
}
}  // namespace

void SpaceShipLanding::describe(Fields& f) {
  f("alienDriver", alienDriver)("alienCrowd", alienCrowd)("shooter", shooter).required();
  f("characterDriver", characterDriver).required();
  f("bottomEngine", bottomEngine)("backEngine", backEngine)("support", support)("gondola", gondola);
  f("door", door).required();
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
  lower(gondola, 0.8f, dt, -4);
  lower(support, 0.8f, dt, -3.6f);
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
    state::Scenario_5::stage = 1;
    stage = 3;
  }
}

// The door turns down from its closed angle until it rests just below 243 degrees.
void SpaceShipLanding::openDoor(float dt) {
  if (!door) return;
  float z = zOf(*door);
  if (z > 243 || z < 5) door->rotate(-50 * dt);
}

void SpaceShipLanding::takeOffParts(float dt) {
  takeOffTimer += dt;
  if (door) {
    float z = zOf(*door);
    if (z > 240 || z < 1) door->rotate(50 * dt);
  }
  if (takeOffTimer > 1 && !isCharacterSit) {
    if (characterDriver) characterDriver->setActive(true);
    isCharacterSit = true;
  }
  if (takeOffTimer > 3) {
    raise(gondola, 0.8f, dt, -2);
    raise(support, 0.8f, dt, -1.3f);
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
    state::Scenario_5::isTakeOff = true;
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
