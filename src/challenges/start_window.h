#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/behaviour.h"

namespace eg {

class Sprite;
class SpriteRenderer;

// Each element of the Challenges start window: the heading and the explanation show their text
// in the player's language, the OK button its pressed look; a tap on any of them starts the run.
class StartWindow : public Behaviour {
 public:
  const Sprite* button = nullptr;
  const Sprite* buttonPressed = nullptr;
  GameObject* startWindow = nullptr;

  void describe(Fields& f) override;
  void onFirstFrame() override;
  void onPress() override;
  void onRelease() override;
  void onTap() override;
  // The string-table key an element of this name shows, or null.
  static const char* keyFor(const std::string& name);

 private:
  SpriteRenderer* sr_ = nullptr;
  uint8_t mode_ = 0;   // 1 heading, 2 explanation, 3 OK button, 0 other
};

}  // namespace eg
