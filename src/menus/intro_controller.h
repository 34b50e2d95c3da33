#pragma once
// The intro story: five pages of text over the night-city animation, then the level map.
#include <array>
#include <cstdint>
#include <string>
#include <memory>
#include <vector>

#include "platform/scene/behaviour.h"

namespace eg {

class AudioSource;
class LoadOperation;
class SpriteRenderer;
class Text;

class IntroController : public Behaviour {
 public:
  void describe(Fields& f) override;
  void onFirstFrame() override;
  void everyFrame() override;

  // Scene data.
  std::vector<GameObject*> UFOs;        // ship 0 carries the hum
  GameObject* smallWindow = nullptr;
  GameObject* characterStay = nullptr;
  GameObject* characterWithWeapon = nullptr;
  SpriteRenderer* characterLie = nullptr;   // shown or hidden by its renderer
  SpriteRenderer* kalash = nullptr;
  Text* windowText = nullptr;

  int page = 1;           // 1..5 show text, 6 and above end the intro
  float temp = 0;         // progress of the hum's swell
  float timer = 0;
  bool done = false;
  bool isLoad = false;
  uint8_t animSteps = 0;  // 0 none, 1 ships fly, 2 hero stands, 3 hero armed; never decreases

 private:
  void FlyUFO();
  void SoundIncrease(GameObject* ship, float maxVolume);
  void HideWindow();
  void showPage(int n);

  AudioSource* hum_ = nullptr;
  std::array<const std::string*, 5> pages_{};   // null: the language has no table (the text stays)
  std::shared_ptr<LoadOperation> menuLoad_;
};

}  // namespace eg
