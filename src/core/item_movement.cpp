/*
 * Moves by speed times frame time, then destroys the object past right + kMargin: with right 10,
 * beyond x 13.
 */
#include "core/item_movement.h"

#include "platform/services/loop.h"

namespace eg {

void ItemMovement::describe(Fields& f) { f("speed", speed)("right", right); }

void ItemMovement::everyFrame() {
  object().translate(Vec3{float(speed) * game().time().frameTime(), 0, 0}, Space::World);
  if (object().position().x > right + kMargin) scene().destroy(object());
}

}  // namespace eg
