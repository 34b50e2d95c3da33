/*
 * Turns a tap on an arrow into a page step of the intro controller found on the main camera's
 * object.
 */
#include "menus/intro_touh.h"

#include "menus/intro_controller.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/services/loop.h"

namespace eg {

void IntroTouh::describe(Fields& f) { f("touch", touch); }

void IntroTouh::onFirstFrame() {
  if (Camera* cam = scene().mainCamera()) intro_ = cam->object().getComponent<IntroController>();
  const std::string& name = object().name();
  step_ = name == "Right Arrow" ? 1 : name == "Left Arrow" ? -1 : 0;
}

void IntroTouh::onTap() {
  if (!intro_ || step_ == 0) return;
  // Page 1 is the lower stop; forward from page 5 gives 6, which ends the intro.
  if (step_ < 0 && intro_->page < 2) return;
  intro_->page += step_;
  if (touch) touch->play();
}

}  // namespace eg
