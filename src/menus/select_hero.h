#pragma once
// The select button of an owned hero in the shop; hidden while that hero is the selected one.
#include <string>

#include "platform/scene/behaviour.h"

namespace eg {

class SpriteRenderer;

class SelectHero : public Behaviour {
 public:
  void describe(Fields& f) override;
  void onActivate() override;
  void onDeactivate() override;
  void onPress() override;
  void onRelease() override;
  void onTap() override;
  Routine SelectionChecking();
  // Switches a select button on so that its activation steps run, also when it is on already
  // (a hero bought again after a reset, with his button left on but hidden).
  static void switchOn(GameObject* selectButton);

  const Sprite* button = nullptr;
  const Sprite* buttonPressed = nullptr;
  GameObject* buyButton = nullptr;
  GameObject* buyButtonWithAd = nullptr;
  std::string ID;

  SpriteRenderer* sr = nullptr;

 private:
  void show(const Sprite* s);
};

}  // namespace eg
