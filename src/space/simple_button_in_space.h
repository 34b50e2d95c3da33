#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class SpriteRenderer;

// An up or down button of the space controls: its "Background" disc lights while it is held.
class SimpleButtonInSpace : public Behaviour {
 public:
  static constexpr float kResting = 0.118f;

  SpriteRenderer* sr = nullptr;
  float opacity = 1;   // the player's ControlsOpacity, taken on creation

  void onCreate() override;
  // White with that opacity (times the player's).
  void ChangeAlpha(float alpha);
  float alpha() const;
};

}  // namespace eg
