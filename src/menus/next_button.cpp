#include "menus/next_button.h"

#include "core/names.h"
#include "menus/modal_window.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"

namespace eg {

void NextButton::describe(Fields& f) {
  f("currentWindow", currentWindow).required();
  f("nextWindow", nextWindow).required();
  f("buttonRussian", buttonRussian).required();
  f("buttonRussianPressed", buttonRussianPressed).required();
  f("buttonEnglish", buttonEnglish).required();
  f("buttonEnglishPressed", buttonEnglishPressed).required();
}

// A guide page is modal while it is up; it has no close, so the back key does nothing there, and
// Enter turns the page.
void NextButton::onActivate() { openModalWindow(*this, currentWindow, nullptr, &object()); }
void NextButton::onDeactivate() { closeModalWindow(*this, currentWindow); }
void NextButton::onDestroy() { closeModalWindow(*this, currentWindow); }

void NextButton::onFirstFrame() {
  sr_ = object().getComponent<SpriteRenderer>();
  Prefs& prefs = game().prefs();
  bool russian = prefs.hasKey(key::GameLanguage) && prefs.getString(key::GameLanguage) == value::Russian;
  button_ = russian ? buttonRussian : buttonEnglish;
  buttonPressed_ = russian ? buttonRussianPressed : buttonEnglishPressed;
  if (sr_) sr_->sprite = button_;
}

void NextButton::onPress() { if (sr_) sr_->sprite = buttonPressed_; }
void NextButton::onRelease() { if (sr_) sr_->sprite = button_; }

void NextButton::onTap() {
  if (sr_) sr_->sprite = button_;
  if (nextWindow) nextWindow->setActive(true);
  if (currentWindow) currentWindow->setActive(false);
}

}  // namespace eg
