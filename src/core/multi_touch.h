#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "core/state/multi_touch.h"
#include "platform/scene/behaviour.h"

namespace eg {

class SimpleButton;
class SpriteRenderer;

// The ground touch controls: every finger on a button sets the hero's control flags, and each
// button shows its pressed look while held. Several fingers at once.
class MultiTouch : public Behaviour, public state::MultiTouch {
 public:
  enum ButtonId { kLeft, kRight, kUp, kFire, kFireUp, kButtonCount, kNone = kButtonCount };
  static constexpr std::array<const char*, kButtonCount> kNames{
      "Left Button", "Right Button", "Up Button", "Fire Button", "Fire Up Button"};

  LayerMask layers;   // colliders the finger test looks at

  void describe(Fields& f) override;
  void onCreate() override;
  void onDeactivate() override;
  void everyFrame() override;

  void StartClick(std::string_view name);
  void EndClick(std::string_view name);

  GameObject* button(ButtonId id) const { return buttons_[id].object; }
  bool pressed(ButtonId id) const { return buttons_[id].pressed; }

 private:
  struct Button {
    GameObject* object = nullptr;
    SpriteRenderer* renderer = nullptr;
    SimpleButton* looks = nullptr;
    bool pressed = false;
  };
  static ButtonId idOf(std::string_view name);
  void show(ButtonId id, bool pressed);
  void releaseAll();

  std::array<Button, kButtonCount> buttons_{};
};

}  // namespace eg
