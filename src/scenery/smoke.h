#pragma once
#include "platform/scene/behaviour.h"
#include "core/decor_random.h"

namespace eg {

class SpriteRenderer;

// One smoke puff that rises, grows and fades (or, from a factory, drifts sideways without
// fading), then starts again from where it was born.
class Smoke : public Behaviour {
 public:
  bool isFactory = false;
  float rate = 1;
  Vec3 scaleSpeed{0.1f, 0.1f, 0.1f};
  float timer = 0;
  float speed = 1;
  float verticalSpeed = 0;
  Vec3 startPosition;

  static constexpr Vec2 kStartScale{0.1f, 0.1f};

  void describe(Fields& f) override;
  void onCreate() override;
  void onFirstFrame() override;
  void everyFrame() override;

 private:
  SpriteRenderer* sr_ = nullptr;
  DecorRandom random_;
};

}  // namespace eg
