#pragma once
// A buy button of the hero shop: for coins, or for coins and a rewarded video. It fades (and the
// video button shows its lock) while the stored coins do not cover the price.
#include <string>

#include "platform/scene/behaviour.h"

namespace eg {

class Camera;
class ShowAd;
class SpriteRenderer;
class Text;

class BuyHero : public Behaviour {
 public:
  void describe(Fields& f) override;
  void onFirstFrame() override;
  void onActivate() override;
  void onDeactivate() override;
  void onPress() override;
  void onRelease() override;
  void onTap() override;
  Routine AvailableChecking();

  const Sprite* button = nullptr;
  const Sprite* buttonPressed = nullptr;
  int price = 0;
  std::string ID;
  GameObject* selectButton = nullptr;
  GameObject* lockSign = nullptr;
  GameObject* otherButton = nullptr;
  Text* priceText = nullptr;
  Text* countLabel = nullptr;
  bool withAd = false;

  int count = 0;
  SpriteRenderer* sr = nullptr;
  Camera* cam = nullptr;
  ShowAd* adScript = nullptr;

 private:
  void show(const Sprite* s);
  void findAdScript();
};

}  // namespace eg
