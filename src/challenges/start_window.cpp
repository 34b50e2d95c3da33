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
  const char* russian;
  const char* english;
};
const Element kElements[] = {
    {"Welcome", 1, "Добро пожаловать в режим \n Испытания", "Welcome to \n Challenges mode"},
    {"Some Text", 2,
     "В этом режиме враги никогда не кончаются, а уровень сложности постепенно возрастает! \n Во время "
     "прохождения испытаний ты получаешь очки за каждого уничтоженного противника. Свой рекорд и "
     "последние достижения ты можешь посмотреть в меню Рекорды. Режим Испытания создан, чтобы ты мог "
     "попробовать новых персонажей  в динамичных сражениях и заработать больше монет",
     "In this mode, enemies never end, and the difficulty level gradually increases! \n During the "
     "challenges you get points for each enemy destroyed. You can see your highscore and latest "
     "achievements in the Highscores menu. Challenge mode is created for you can try new heroes in "
     "dynamic battles and earn more coins"},
    {"OK Button", 3, nullptr, nullptr},
};
}  // namespace

void StartWindow::describe(Fields& f) {
  f("button", button)("buttonPressed", buttonPressed);
  f("startWindow", startWindow).required();
}

void StartWindow::onFirstFrame() {
  sr_ = object().getComponent<SpriteRenderer>();
  for (const Element& e : kElements) {
    if (object().name() != e.name) continue;
    mode_ = e.mode;
    if (e.english)
      if (auto* t = object().getComponent<Text>()) t->setText(isRussian(game()) ? e.russian : e.english);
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
