// Behaviours of this folder, by the names scene data uses.
#include "core/menu_door.h"
#include "menus/ad_buttons.h"
#include "menus/page_of_menu_selection.h"
#include "menus/sound_button.h"
#include "platform/scene/behaviour.h"

namespace eg {

void registerMenuBehaviours(Registry& r);

void registerMenusBehaviours(Registry& r) {
  registerMenuBehaviours(r);
  void registerMenuWindowBehaviours(Registry&); registerMenuWindowBehaviours(r);
  void registerShopBehaviours(Registry&); registerShopBehaviours(r);
  // What the level flow below tells and asks the menus.
  MenuDoor& door = menuDoor();
  door.muted = [] { return SoundButton::soundOn != 0; };
  door.offerCoins = [](int count) { AdButtons::count = count; };
  door.openOnLevelMap = [] { PageOfMenuSelection::openOnLevelMap(); };
}

}  // namespace eg
