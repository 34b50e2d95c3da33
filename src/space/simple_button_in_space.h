#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

class SpriteRenderer;

// An up or down button of the space controls: its "Background" disc lights while it is held.
class SimpleButtonInSpace : public Behaviour {
 public:
  static constexpr float kResting = 0.118f;

  SpriteRenderer* sr = nullptr;

  void onCreate() override;
  // White with that opacity.
  void ChangeAlpha(float alpha);
  float alpha() const;
};

}  // namespace eg
