#pragma once
#include "platform/behaviour.h"

namespace eg {

// Flies a bullet straight along its own right direction and removes it after its lifetime.
class Bullet : public Behaviour {
 public:
  static constexpr float kLifetime = 3;

  float bulletSpeed = 10;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
};

}  // namespace eg
