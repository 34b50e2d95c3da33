#pragma once
// The elements of the advertising window that offers to double the coins of a level: its texts,
// the video and decline buttons and the close cross. Each element's role comes from its name.
#include <cstdint>

#include "menus/state/ad_buttons.h"
#include "platform/scene/behaviour.h"

namespace eg {

class Camera;
class ShowAd;
class SpriteRenderer;

class AdButtons : public Behaviour, public state::AdButtons {
 public:
  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;
  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;
  void onPress() override;
  void onRelease() override;
  void onTap() override;

  // "Credits" += count.
  void AddCoins();
  void LoadMenu();

  // Roles by object name.
  enum Mode : uint8_t { Close = 0, PlayAd = 1, NoAd = 2, StableText = 3, CountText = 4, ChangableText = 5, Recomendation = 6 };
  static uint8_t modeOf(const std::string& name);
  // The string-table key an element of this name shows, or null.
  static const char* keyFor(const std::string& name);

  const Sprite* button = nullptr;          // captioned: shown in the player's language
  const Sprite* buttonPressed = nullptr;
  GameObject* adWindow = nullptr;
  Template loader;

  SpriteRenderer* sr = nullptr;
  Camera* cam = nullptr;
  ShowAd* adScript = nullptr;
  uint8_t mode = 0;
  bool tapped = false;

 private:
  void show(const Sprite* s);
  // The window has already been decided in this frame (another element's tap).
  bool windowGone() const;
};

}  // namespace eg
