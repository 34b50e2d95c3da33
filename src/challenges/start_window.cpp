#include "challenges/start_window.h"

#include "challenges/scenario_11.h"
#include "core/language.h"
#include "core/names.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg {

namespace {
struct Element {
  const char* name;
  uint8_t mode;
  const char* key;
};
const Element kElements[] = {
    {"Welcome", 1, text::ChallengesWelcome},
    {"Some Text", 2, text::ChallengesAbout},
    {"OK Button", 3, nullptr},
};
}  // namespace

const char* StartWindow::keyFor(const std::string& name) {
  for (const Element& e : kElements)
    if (name == e.name) return e.key;
  return nullptr;
}

void StartWindow::describe(Fields& f) {
  f("button", button)("buttonPressed", buttonPressed);
  f("startWindow", startWindow).required();
}

void StartWindow::onFirstFrame() {
  sr_ = object().getComponent<SpriteRenderer>();
  for (const Element& e : kElements) {
    if (object().name() != e.name) continue;
    mode_ = e.mode;
    if (e.key)
      if (auto* t = object().getComponent<Text>()) t->setText(localText(game(), e.key));
  }
  // The window holds the run like any other window: Enter and the back key both mean its OK
  // button (Escape must not open the pause menu under it), and the pad's ring reaches it.
  if (mode_ == 3 && startWindow) game().input().openModal(*startWindow, &object(), &object());
}

void StartWindow::onPress() {
  if (mode_ == 3 && sr_ && buttonPressed) sr_->sprite = buttonPressed;
}

void StartWindow::onRelease() {
  if (mode_ == 3 && sr_ && button) sr_->sprite = button;
}

void StartWindow::onTap() {
  if (GameObject* s = scene().find(obj::Scenario))
    if (auto* script = s->getComponent<Scenario_11>()) script->go = true;
  if (startWindow) {
    game().input().closeModal(*startWindow);
    scene().destroy(*startWindow);
  }
}

}  // namespace eg
