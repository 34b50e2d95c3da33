/*
 * Tells the input which window is modal, on behalf of a button inside it.
 */
#include "menus/modal_window.h"

#include "platform/input/input.h"
#include "platform/services/loop.h"

namespace eg {

namespace {
// Climbs from the object through its parents, so a button nested at whatever depth counts, and so
// does the window itself.
bool holds(const GameObject& window, const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &window) return true;
  return false;
}
}  // namespace

void openModalWindow(Behaviour& button, GameObject* window, GameObject* backButton, GameObject* confirmButton) {
  if (window && holds(*window, button.object())) button.game().input().openModal(*window, backButton, confirmButton);
}

void closeModalWindow(Behaviour& button, GameObject* window) {
  if (window) button.game().input().closeModal(*window);
}

}  // namespace eg
