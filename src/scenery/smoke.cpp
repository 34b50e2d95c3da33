/*
 * Runs one puff as a loop on a timer: each frame it restarts the puff if its time is up, then
 * moves it, fades it unless it is a factory's, and grows it. The first frame records the birth
 * position that every restart returns to.
 */
#include "scenery/smoke.h"

#include <algorithm>

#include "platform/services/loop.h"
#include "platform/render/render.h"

namespace eg {

void Smoke::describe(Fields& f) { f("isFactory", isFactory)("rate", rate)("scaleSpeed", scaleSpeed); }

void Smoke::onCreate() { sr_ = object().getComponent<SpriteRenderer>(); }

void Smoke::onFirstFrame() {
  random_.reseed(object());
  verticalSpeed = random_.range(0.2f, 0.6f);
  object().setLocalScale(kStartScale);
  startPosition = object().position();
}

void Smoke::everyFrame() {
  float dt = game().time().frameTime();
  timer += dt;
  // The reset comes before the movement, so a restarted puff already moves and grows in this same
  // frame.
  if (timer >= rate) {
    object().setPosition(startPosition);
    if (sr_) sr_->color = Color{1, 1, 1, 1};
    object().setLocalScale(kStartScale);
    timer = 0;
  }
  if (isFactory) {
    object().translate(Vec3(speed / 3, verticalSpeed, 0) * dt, Space::Self);
  } else {
    object().translate(Vec3(0, speed * dt, 0), Space::Self);
    // Each frame takes a share of what opacity is left, so the fade is quick at first and then
    // slows.
    if (sr_) sr_->color = lerp(sr_->color, Color{1, 1, 1, 0}, 2 * dt);
  }
  Vec2 s = object().localScale();
  if (s.x < 1) {
    // At 60 frames a second c is 0.25, so a scaleSpeed of 0.1 adds 0.025 a frame. The clamp limits
    // a long frame to one whole scaleSpeed.
    float c = std::clamp(15 * dt, 0.0f, 1.0f);
    object().setLocalScale(Vec2(s.x + scaleSpeed.x * c, s.y + scaleSpeed.y * c));
  }
}

}  // namespace eg
