// Every game behaviour, registered by folder.
#include "platform/behaviour.h"
// Every class-wide field is registered by including its class here, whatever is built yet.
#include "bosses/scenario_10.h"
#include "bosses/scenario_4.h"
#include "bosses/scenario_5.h"
#include "bosses/scenario_9.h"
#include "bosses/ufo_alien_controller.h"
#include "challenges/scenario_11.h"
#include "city/scenario_8.h"
#include "city/vehicle_spawner.h"
#include "core/character.h"
#include "core/level_pause.h"
#include "core/multi_touch.h"
#include "ground/scenario_1.h"
#include "ground/scenario_2.h"
#include "menus/ad_buttons.h"
#include "menus/page_of_menu_selection.h"
#include "menus/sound_button.h"
#include "space/scenario_6.h"
#include "space/scenario_7.h"
#include "space/space_ship_controller.h"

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
