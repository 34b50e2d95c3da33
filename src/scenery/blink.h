#pragma once
#include "platform/scene/behaviour.h"
#include "core/decor_random.h"

namespace eg {

// A face blinks now and then: the closed-eyes picture shows for 0.1 s every 1 to 3 s.
class Blink : public Behaviour {
 public:
  GameObject* eyesBlink = nullptr;
  float blinkRate = 1;
  bool blink = false;

  void describe(Fields& f) override;
  void onActivate() override;
  void onFirstFrame() override;
  Routine BlinkFunction();

 private:
  DecorRandom random_;
};

}  // namespace eg
