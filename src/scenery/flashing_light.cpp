#include "scenery/flashing_light.h"

#include "platform/services/loop.h"
#include "platform/render/render.h"

namespace eg {

void FlashingLight::describe(Fields& f) {
  f("lightOff", lightOff).required();
  f("lightOn", lightOn).required();
}

void FlashingLight::onCreate() { sr_ = object().getComponent<SpriteRenderer>(); }

void FlashingLight::onFirstFrame() { start("ChangeSprite", ChangeSprite()); }

void FlashingLight::onActivate() {
  if (started() && !isRunning("ChangeSprite")) start("ChangeSprite", ChangeSprite());
}

Routine FlashingLight::ChangeSprite() {
  for (;;) {
    co_await seconds(0.25);
    if (sr_) sr_->sprite = isOn ? lightOff : lightOn;
    isOn = !isOn;
  }
}

}  // namespace eg
