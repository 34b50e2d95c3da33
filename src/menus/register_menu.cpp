// The menu, the level map, the in-level menu and the intro.
#include "core/level_entry.h"
#include "menus/back_key.h"
#include "menus/buttons.h"
#include "menus/coins.h"
#include "menus/focus_ring.h"
#include "menus/highscore_menu.h"
#include "menus/intro_controller.h"
#include "menus/intro_touh.h"
#include "menus/page_of_menu_selection.h"
#include "menus/pause_when_away.h"
#include "platform/scene/behaviour.h"

namespace eg {

void registerMenuBehaviours(Registry& r) {
  r.add<Buttons>("Buttons");
  r.add<PageOfMenuSelection>("PageOfMenuSelection");
  r.add<Coins>("Coins");
  r.add<HighscoreMenu>("HighscoreMenu");
  r.add<IntroController>("IntroController");
  r.add<IntroTouh>("IntroTouh");
  r.add<BackKey>("BackKey");
  r.add<FocusRing>("FocusRing");
  r.add<PauseWhenAway>("PauseWhenAway");
  // What the level map sets before each of this folder's scenes loads.
  addLevelEntry("Intro", &storyEntry);
}

}  // namespace eg
