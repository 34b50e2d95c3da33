// Behaviours of this folder, by the names scene data uses.
#include "core/assist_mark.h"
#include "core/bullet.h"
#include "core/camera_ratio_limit.h"
#include "core/character.h"
#include "core/control_position.h"
#include "core/find_camera.h"
#include "core/gift_light_rotation.h"
#include "core/item_movement.h"
#include "core/level_pause.h"
#include "core/look_at.h"
#include "core/multi_touch.h"
#include "core/picture_anchor.h"
#include "core/picture_cover.h"
#include "core/player_prefs.h"
#include "core/pad_hides_controls.h"
#include "core/scene_loader.h"
#include "core/screen_shake.h"
#include "core/screen_wall.h"
#include "core/simple_button.h"
#include "platform/scene/behaviour.h"

namespace eg {

// Binds each behaviour class to the name scene data uses for it. The strings are the link to that
// data, so renaming a class must leave its string alone, and a new behaviour of this folder needs
// its own line here before scenes can name it.
void registerCoreBehaviours(Registry& r) {
  r.add<Character>("Character");
  r.add<MultiTouch>("MultiTouch");
  r.add<PadHidesControls>("PadHidesControls");
  r.add<SimpleButton>("SimpleButton");
  r.add<ControlPosition>("ControlPosition");
  r.add<Bullet>("Bullet");
  r.add<GiftLightRotation>("GiftLightRotation");
  r.add<ItemMovement>("ItemMovement");
  r.add<LevelPause>("LevelPause");
  r.add<SceneLoader>("SceneLoader");
  r.add<CameraAspectRatio>("CameraAspectRatio");
  r.add<FindCamera>("FindCamera");
  r.add<LookAt>("LookAt");
  r.add<ScreenWall>("ScreenWall");
  r.add<ScreenShake>("ScreenShake");
  r.add<AssistMark>("AssistMark");
  r.add<PictureAnchor>("PictureAnchor");
  r.add<PictureCover>("PictureCover");
  // Not a behaviour but a function for scene starts: it hands the saved settings to the engine
  // services again, so a newly started scene plays with the player's volumes, bindings and
  // vibration.
  r.addSceneStart(&applyPlayerPrefs);
}

}  // namespace eg
