// Every game behaviour, registered by folder.
#include "app/game_registry.h"

// Every class-wide field registers itself where it is defined; this unit is always linked, so
// each one is in the dump and the reset even before a behaviour of its class is used.
#include "bosses/state/scenario_10.h"
#include "bosses/state/scenario_4.h"
#include "bosses/state/scenario_5.h"
#include "bosses/state/scenario_9.h"
#include "bosses/state/ufo_alien_controller.h"
#include "challenges/state/scenario_11.h"
#include "city/state/scenario_8.h"
#include "city/state/vehicle_spawner.h"
#include "core/state/character.h"
#include "core/state/level_pause.h"
#include "core/state/multi_touch.h"
#include "ground/state/scenario_1.h"
#include "ground/state/scenario_2.h"
#include "menus/state/ad_buttons.h"
#include "menus/state/page_of_menu_selection.h"
#include "menus/state/sound_button.h"
#include "space/state/scenario_6.h"
#include "space/state/scenario_7.h"
#include "space/state/space_ship_controller.h"

namespace eg {

void registerCoreBehaviours(Registry& r);
void registerGroundBehaviours(Registry& r);
void registerMenusBehaviours(Registry& r);
void registerChallengesBehaviours(Registry& r);
void registerSpaceBehaviours(Registry& r);
void registerCityBehaviours(Registry& r);
void registerBossesBehaviours(Registry& r);
void registerSceneryBehaviours(Registry& r);

void registerGameBehaviours(Registry& r) {
  registerCoreBehaviours(r);
  registerGroundBehaviours(r);
  registerMenusBehaviours(r);
  registerChallengesBehaviours(r);
  registerSpaceBehaviours(r);
  registerCityBehaviours(r);
  registerBossesBehaviours(r);
  registerSceneryBehaviours(r);
}

}  // namespace eg
