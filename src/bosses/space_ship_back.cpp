/*
 * Flies the ship right at a steady height in the physics step while isOn is set, and raises the
 * script's sceneNumber from the frame update when the ship is beyond the right edge.
 */
#include "bosses/space_ship_back.h"

#include "bosses/scenario_10.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"

namespace eg {

namespace {
constexpr float kSpeed = 4;      // m/s
constexpr float kBeyond = 5;     // m past the right edge: the pass is over
}  // namespace

void SpaceShipBack::describe(Fields& f) { f("scenario", scenario).required(); }

void SpaceShipBack::onFirstFrame() {
  shipRB = object().getComponent<Rigidbody>();
  if (scenario) script_ = scenario->getComponent<Scenario_10>();
}

void SpaceShipBack::everyPhysicsStep() {
  if (!isOn || !shipRB) return;
  Vec2 p = shipRB->position();
  shipRB->movePosition(Vec2(p.x + kSpeed * game().time().physicsStep(), p.y));
}

void SpaceShipBack::everyFrame() {
  // The lookup is repeated here in case the first frame did not find the script.
  if (!script_ && scenario) script_ = scenario->getComponent<Scenario_10>();
  if (isOn && script_ && object().position().x > script_->screen.right + kBeyond) ++script_->sceneNumber;
}


}  // namespace eg
