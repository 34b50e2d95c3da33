/*
 * Chooses the menu's opening page from shared session flags and maps each guide level to its own
 * flag. The flags are static, so they outlast the menu scene: a level can clear one and the next
 * menu's first frame reads it.
 */
#include "menus/page_of_menu_selection.h"

namespace eg {

void PageOfMenuSelection::resetSessionFlags() {
  // The loop goes through pointers so that the shared flags themselves are set, not copies.
  for (auto* flag : {&isNewSession, &isNewSession_2, &isNewSession_3, &isNewSession_4, &isNewSession_6,
                     &isNewSession_7, &isNewSession_8})
    *flag = true;
}

Shared<bool>& PageOfMenuSelection::flag(Guide g) {
  switch (g) {
    case Guide::Level2: return isNewSession_2;
    case Guide::Level3: return isNewSession_3;
    case Guide::Level4: return isNewSession_4;
    case Guide::Level6: return isNewSession_6;
    case Guide::Level8: return isNewSession_8;
    case Guide::Level9: return isNewSession_7;   // the seventh guide window
  }
  return isNewSession_2;
}

void PageOfMenuSelection::describe(Fields& f) {
  f("mainMenuCanvas", mainMenuCanvas)("levelMapCanvas", levelMapCanvas)("mainMenuButtons", mainMenuButtons)
   ("levelMapButtons", levelMapButtons);
}

void PageOfMenuSelection::onFirstFrame() {
  // Whole positions, unlike the buttons' show and hide, which keep x and y.
  bool mainPage = isNewSession;
  if (mainMenuCanvas) mainMenuCanvas->setActive(mainPage);
  if (levelMapCanvas) levelMapCanvas->setActive(!mainPage);
  // The two button groups swap depth: the open page's sits at z 0, the other's at 10.
  if (levelMapButtons) levelMapButtons->setLocalPosition({0, 0, mainPage ? 10.0f : 0.0f});
  if (mainMenuButtons) mainMenuButtons->setLocalPosition({0, 0, mainPage ? 0.0f : 10.0f});
}

}  // namespace eg
