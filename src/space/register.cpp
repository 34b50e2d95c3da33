// Behaviours of this folder, by the names scene data uses.
#include "core/level_entry.h"
#include "platform/scene/behaviour.h"
#include "space/asteroid_controller.h"
#include "space/backdrop_scroll.h"
#include "space/bomb.h"
#include "space/bomber_controller.h"
#include "space/fighter_controller.h"
#include "space/kometa_controller.h"
#include "space/multi_touch_in_space.h"
#include "space/scenario_6.h"
#include "space/scenario_7.h"
#include "space/simple_button_in_space.h"
#include "space/star_bike_controller.h"
#include "space/space_ship_controller.h"
#include "space/star_movement.h"
#include "space/through_time_movement.h"

namespace eg {

// The compiler does not check these strings against the types: a class may be renamed freely, but
// changing its string cuts off the scene data that uses it.
void registerSpaceBehaviours(Registry& r) {
  r.add<SpaceShipController>("SpaceShipController");
  r.add<MultiTouchInSpace>("MultiTouchInSpace");
  r.add<SimpleButtonInSpace>("SimpleButtonInSpace");
  r.add<AsteroidController>("AsteroidController");
  r.add<KometaController>("KometaController");
  r.add<StarMovement>("StarMovement");
  r.add<ThroughTimeMovement>("ThroughTimeMovement");
  r.add<BackdropScroll>("BackdropScroll");
  r.add<Bomb>("Bomb");
  r.add<Scenario_6>("Scenario_6");
  r.add<FighterController>("FighterController");
  r.add<StarBikeController>("StarBikeController");
  r.add<BomberController>("BomberController");
  r.add<Scenario_7>("Scenario_7");
  // What the level map sets before each of this folder's scenes loads.
  addLevelEntry("Level_6", &Scenario_6::enter);
  // enter is static because it runs before the scene, and so before its script object, exists. It
  // refills the force's lives, which are static too and would otherwise keep the last flight's
  // value; level 6 also puts its opening back to the starting stage.
  addLevelEntry("Level_7", &Scenario_7::enter);
}

}  // namespace eg
