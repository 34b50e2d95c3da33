/*
 * Binds the button's two sprites to scene fields, both required.
 */
#include "core/simple_button.h"

#include "platform/render/render.h"

namespace eg {

void SimpleButton::describe(Fields& f) {
  f("button", button).required();
  f("buttonPressed", buttonPressed).required();
}

}  // namespace eg
