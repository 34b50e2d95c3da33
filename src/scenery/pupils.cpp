#include "scenery/pupils.h"

#include "platform/services/loop.h"

namespace eg {

void Pupils::describe(Fields& f) { f("k", k); }

// Targets are kept in the face's own frame, so pupils of a face anywhere, moving or not,
// glance around their own place.
void Pupils::onFirstFrame() {
  random_.reseed(object());
  home_ = object().localPosition();
  target = home_;
}

void Pupils::everyFrame() {
  float dt = game().time().frameTime();
  timer += dt;
  if (timer > lookingRate) {
    lookingRate = random_.range(0.5f, 2.5f);
    float reach = 0.06f * float(k);
    target = Vec3(home_.x + random_.range(-reach, reach), home_.y, home_.z);
    timer = 0;
  }
  Vec3 p = object().localPosition();
  Vec3 d = target - p;
  float len = d.length(), step = speed * dt;
  object().setLocalPosition(len <= step || len <= 0 ? target : p + d * (step / len));
}

}  // namespace eg
