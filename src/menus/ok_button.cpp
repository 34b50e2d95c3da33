#include "menus/ok_button.h"

#include "platform/loop.h"
#include "platform/render.h"

namespace eg {

void OkButton::describe(Fields& f) {
  f("window", window).required();
  f("button", button).required();
  f("buttonPressed", buttonPressed).required();
}

void OkButton::onFirstFrame() { sr_ = object().getComponent<SpriteRenderer>(); }
void OkButton::onPress() { if (sr_) sr_->sprite = buttonPressed; }
void OkButton::onRelease() { if (sr_) sr_->sprite = button; }

void OkButton::onTap() {
  if (window) window->setActive(false);
  game().time().setTimeScale(1);
}

}  // namespace eg
