/*
 * Hands the main camera to the object's Canvas on the first frame, or logs a warning.
 */
#include "core/find_camera.h"

#include "platform/log.h"
#include "platform/ui.h"

namespace eg {

void FindCamera::onFirstFrame() {
  if (auto* canvas = object().getComponent<Canvas>()) canvas->camera = scene().mainCamera();
  else logWarning("FindCamera on \"" + object().name() + "\": no Canvas");
}

}  // namespace eg
