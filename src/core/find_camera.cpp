/*
 * Looks up the canvas once, on the first frame; an object without one only logs a warning.
 */
#include "core/find_camera.h"

#include "platform/base/log.h"
#include "platform/render/ui.h"

namespace eg {

void FindCamera::onFirstFrame() {
  if (auto* canvas = object().getComponent<Canvas>()) canvas->camera = scene().mainCamera();
  else logWarning("FindCamera on \"" + object().name() + "\": no Canvas");
}

}  // namespace eg
