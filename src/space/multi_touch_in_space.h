#pragma once
#include <string_view>

#include "platform/scene/behaviour.h"

namespace eg {

class SimpleButton;
class SimpleButtonInSpace;
class SpriteRenderer;

// The space touch controls: every finger on the up, down or fire button writes the ship's
// control fields; the up and down buttons light up, the fire button shows its pressed look.
class MultiTouchInSpace : public Behaviour {
 public:
  static constexpr char kUp[] = "Up Button Space";
  static constexpr char kDown[] = "Down Button Space";
  static constexpr char kFire[] = "Fire Button Space";

  LayerMask layers;   // colliders the finger test looks at
  Vec3 ray;           // world point of the touch handled last

  GameObject* upButton = nullptr;
  GameObject* downButton = nullptr;
  GameObject* fireButton = nullptr;

  void describe(Fields& f) override;
  void onCreate() override;
  void onDeactivate() override;
  void everyFrame() override;

  void StartClick(std::string_view name);
  void EndClick(std::string_view name);

 private:
  void releaseAll();
  void alpha(SimpleButtonInSpace* b, float a);
  void fireLook(bool pressed);

  SimpleButtonInSpace* up_ = nullptr;
  SimpleButtonInSpace* down_ = nullptr;
  SpriteRenderer* fireSprite_ = nullptr;
  SimpleButton* fireLooks_ = nullptr;
};

}  // namespace eg
