/*
 * Swaps a sprite's picture in an endless routine, started on the first frame and started again on
 * activation if it has stopped.
 */
#include "scenery/flashing_light.h"

#include "core/reduce_flashing.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"

namespace eg {

namespace {
constexpr float kInterval = 0.25f;   // seconds each look holds
}

void FlashingLight::describe(Fields& f) {
  f("lightOff", lightOff).required();
  f("lightOn", lightOn).required();
}

void FlashingLight::onCreate() { sr_ = object().getComponent<SpriteRenderer>(); }

void FlashingLight::onFirstFrame() { start("ChangeSprite", ChangeSprite()); }

// started() leaves the first start to onFirstFrame, and isRunning() prevents a second routine,
// which would flip isOn twice as often.
void FlashingLight::onActivate() {
  if (started() && !isRunning("ChangeSprite")) start("ChangeSprite", ChangeSprite());
}

Routine FlashingLight::ChangeSprite() {
  // Worked out once per run of the routine, so a different result counts only from the next start.
  const float interval = calmInterval(game(), kInterval);
  for (;;) {
    co_await seconds(interval);
    if (sr_) sr_->sprite = isOn ? lightOff : lightOn;
    isOn = !isOn;
  }
}

}  // namespace eg
