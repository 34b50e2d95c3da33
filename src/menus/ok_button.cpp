#include "menus/ok_button.h"

#include "menus/modal_window.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"

namespace eg {

void OkButton::describe(Fields& f) {
  f("window", window).required();
  f("button", button).required();
  f("buttonPressed", buttonPressed).required();
}

void OkButton::onFirstFrame() { sr_ = object().getComponent<SpriteRenderer>(); }
// The window is modal while it is up; the back key and Enter close it like this button.
void OkButton::onActivate() { openModalWindow(*this, window, &object(), &object()); }
void OkButton::onDeactivate() { closeModalWindow(*this, window); }
void OkButton::onDestroy() { closeModalWindow(*this, window); }
void OkButton::onPress() { if (sr_) sr_->sprite = buttonPressed; }
void OkButton::onRelease() { if (sr_) sr_->sprite = button; }

void OkButton::onTap() {
  if (window) window->setActive(false);
  game().time().setTimeScale(1);
}

}  // namespace eg
