#include "menus/next_button.h"

#include "core/names.h"
#include "core/language.h"
#include "menus/modal_window.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"

namespace eg {

void NextButton::describe(Fields& f) {
  f("currentWindow", currentWindow).required();
  f("nextWindow", nextWindow).required();
  f("button", buttonLook).required();
  f("buttonPressed", buttonPressedLook).required();
}

// A guide page is modal while it is up; it has no close, so the back key does nothing there, and
// Enter turns the page.
void NextButton::onActivate() { openModalWindow(*this, currentWindow, nullptr, &object()); }
void NextButton::onDeactivate() { closeModalWindow(*this, currentWindow); }
void NextButton::onDestroy() { closeModalWindow(*this, currentWindow); }

void NextButton::onFirstFrame() {
  sr_ = object().getComponent<SpriteRenderer>();
  // No language stored reads as the fallback language's look.
  button_ = inPlayersLanguage(game(), buttonLook);
  buttonPressed_ = inPlayersLanguage(game(), buttonPressedLook);
  if (sr_) sr_->sprite = button_;
}

void NextButton::onPress() { if (sr_) sr_->sprite = buttonPressed_; }
void NextButton::onRelease() { if (sr_) sr_->sprite = button_; }

void NextButton::onTap() {
  // The normal picture is put back before the page is hidden, so the button does not look pressed
  // if the page is shown again.
  if (sr_) sr_->sprite = button_;
  // The next page goes up before this one comes down, so a guide page is up throughout the change.
  if (nextWindow) nextWindow->setActive(true);
  if (currentWindow) currentWindow->setActive(false);
}

}  // namespace eg
