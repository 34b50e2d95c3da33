#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class Collider;
class SpriteRenderer;

// A one-off blast that removes itself once its picture has played out. What it does to whoever
// stands in it is the business of its template's colliders; it may switch them off after
// hurtTime, grow and fade while it lasts.
class Explosion : public Behaviour {
 public:
  float lifetime = 0.6f;     // s until it is gone
  float hurtTime = -1;       // s its collider stays on; negative: all its life
  float growth = 1;          // final scale over the first
  bool fade = false;

  void describe(Fields& f) override;
  void onCreate() override;
  void everyFrame() override;

 private:
  float age_ = 0;
  Vec2 scale0_{1, 1};
  Collider* collider_ = nullptr;
  SpriteRenderer* sr_ = nullptr;
};

}  // namespace eg
