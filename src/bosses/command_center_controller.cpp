/*
 * Slides the command centre in and keeps its saucers looping. The centre clones them as its
 * children and numbers them; a saucer takes its launch delay and swerve side from that number, and
 * ends each dive at its parent's current position.
 */
#include "bosses/command_center_controller.h"

#include "platform/services/loop.h"

namespace eg {

void CommandCenterController::describe(Fields& f) { f("miniUFO", miniUFO).required(); }

void CommandCenterController::onFirstFrame() {
  object().setPosition(Vec3(14, 2, 0));
  for (uint8_t n = 0; n < 4; ++n) {
    GameObject& ufo = scene().clone(miniUFO, object().position(), 0, &object());
    if (auto* c = ufo.getComponent<miniUFOController>()) c->round = n;
  }
}

void CommandCenterController::everyFrame() {
  float dt = game().time().frameTime();
  timer += dt;
  if (timer > 4) object().translate(Vec3(-float(speed) * dt, 0, 0), Space::World);
}

void miniUFOController::describe(Fields& f) { f("round", round); }

// Rounds 0 and 2 swerve to positive x, 1 and 3 to negative x.
void miniUFOController::onFirstFrame() { isRight = round % 2 ? -1 : 1; }

void miniUFOController::everyFrame() {
  float dt = game().time().frameTime();
  timer += dt;
  // The timer is never reset, so round delays only the first dive.
  if (timer <= float(round)) return;
  float y = object().position().y;
  float s = float(speed);
  if (y > 0) {
    object().translate(Vec3(0, -s * dt, 0), Space::World);
  } else if (y > -3) {   // y exactly 0 swerves too, or the saucer would hang there for ever
    // The division is on integers: 6 / 4 gives 1, so it sinks 1 m/s while moving 6 m/s sideways.
    object().translate(Vec3(float(isRight) * s * dt, -float(speed / 4) * dt, 0), Space::World);
  } else {
    if (GameObject* centre = object().parent()) object().setPosition(centre->position());
  }
}

}  // namespace eg
