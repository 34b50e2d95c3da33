/*
 * Opens the menu on the main page or the level map according to isNewSession, which the intro
 * clears before it loads the menu.
 */
#include "menus/page_of_menu_selection.h"

namespace eg {

void PageOfMenuSelection::resetSessionFlags() {
  for (auto* flag : {&isNewSession, &isNewSession_2, &isNewSession_3, &isNewSession_4, &isNewSession_6,
                     &isNewSession_7, &isNewSession_8})
    *flag = true;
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
  // The buttons are moved in depth, not deactivated: on the main page the map's buttons go to z 10
  // and the main ones to 0, and the other way round otherwise.
  if (levelMapButtons) levelMapButtons->setLocalPosition({0, 0, mainPage ? 10.0f : 0.0f});
  if (mainMenuButtons) mainMenuButtons->setLocalPosition({0, 0, mainPage ? 0.0f : 10.0f});
}

}  // namespace eg
