/*
 * Drives a blast from its age: scale, alpha, collider and finally removal all follow the time
 * summed in everyFrame. onCreate first stores the components and the starting scale that those
 * steps work from.
 */
#include "bosses/explosion.h"

#include <algorithm>

#include "platform/audio/audio.h"
#include "platform/services/loop.h"
#include "platform/physics/physics.h"
#include "platform/render/render.h"

namespace eg {

void Explosion::describe(Fields& f) {
  f("lifetime", lifetime)("hurtTime", hurtTime)("growth", growth)("fade", fade);
}

void Explosion::onCreate() {
  collider_ = object().getComponent<Collider>();
  sr_ = object().getComponent<SpriteRenderer>();
  scale0_ = object().localScale();
  if (auto* boom = object().getComponent<AudioSource>(); boom && !boom->playOnCreate) boom->play();
}

void Explosion::everyFrame() {
  age_ += game().time().frameTime();
  float t = std::min(age_ / lifetime, 1.0f);
  if (growth != 1) {
    // Scaled from the stored size, so it doesn't compound: growth 3 at half the lifetime gives 2.
    float s = 1 + (growth - 1) * t;
    object().setLocalScale(Vec2(scale0_.x * s, scale0_.y * s));
  }
  // Squaring holds the picture longer: at half the lifetime alpha is still 0.75.
  if (fade && sr_) sr_->color.a = 1 - t * t;
  if (hurtTime >= 0 && collider_ && collider_->isEnabled() && age_ > hurtTime) collider_->setEnabled(false);
  if (age_ >= lifetime) scene().destroy(object());
}

}  // namespace eg
