#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class Sprite;
class SpriteRenderer;

// A warning light that alternates between two looks four times a second.
class FlashingLight : public Behaviour {
 public:
  const Sprite* lightOff = nullptr;
  const Sprite* lightOn = nullptr;
  bool isOn = true;

  void describe(Fields& f) override;
  void onCreate() override;
  void onActivate() override;
  void onFirstFrame() override;
  Routine ChangeSprite();

 private:
  SpriteRenderer* sr_ = nullptr;
};

}  // namespace eg
