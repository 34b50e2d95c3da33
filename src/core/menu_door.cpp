/*
 * Holds one shared MenuDoor of function pointers and forwards core's calls through it, testing
 * each pointer before calling it.
 */
#include "core/menu_door.h"

namespace eg {

MenuDoor& menuDoor() {
  static MenuDoor door;
  return door;
}

bool soundMuted() { return menuDoor().muted && menuDoor().muted(); }

void offerCoins(int count) {
  if (menuDoor().offerCoins) menuDoor().offerCoins(count);
}

void openMenuOnLevelMap() {
  if (menuDoor().openOnLevelMap) menuDoor().openOnLevelMap();
}

}  // namespace eg
