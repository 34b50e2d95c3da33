#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class Sprite;
class SpriteRenderer;

// Closes the last guide window and lets the game run again.
class OkButton : public Behaviour {
 public:
  GameObject* window = nullptr;
  const Sprite* button = nullptr;
  const Sprite* buttonPressed = nullptr;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;
  void onPress() override;
  void onRelease() override;
  void onTap() override;

 private:
  SpriteRenderer* sr_ = nullptr;
};

}  // namespace eg
