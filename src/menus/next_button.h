#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class Sprite;
class SpriteRenderer;

// Steps from one guide window to the next; its picture follows the language.
class NextButton : public Behaviour {
 public:
  GameObject* currentWindow = nullptr;
  GameObject* nextWindow = nullptr;
  const Sprite* buttonLook = nullptr;          // captioned: shown in the player's language
  const Sprite* buttonPressedLook = nullptr;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;
  void onPress() override;
  void onRelease() override;
  void onTap() override;

  const Sprite* button() const { return button_; }
  const Sprite* buttonPressed() const { return buttonPressed_; }

 private:
  // Both pictures are null until onFirstFrame has chosen them, and so are the results of button()
  // and buttonPressed().
  const Sprite* button_ = nullptr;
  const Sprite* buttonPressed_ = nullptr;
  // Null when the object has no SpriteRenderer; the hooks then leave the picture alone.
  SpriteRenderer* sr_ = nullptr;
};

}  // namespace eg
