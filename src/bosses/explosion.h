#pragma once
#include "platform/behaviour.h"

namespace eg {

class Collider;
class SpriteRenderer;

// A burst: grows and fades out, hurting what it touches (as an "Enemy") only in its first
// moment, then removes itself.
class Explosion : public Behaviour {
 public:
  float hurtTime = 0.25f;    // s its collider stays on
  float lifetime = 0.7f;     // s until it is gone
  float growth = 1.6f;       // final scale over the first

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
