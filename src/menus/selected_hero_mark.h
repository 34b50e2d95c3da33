#pragma once
// The "selected" mark of a hero card in the shop: shown where the select button was while that
// hero is the one stored under "Selected".
#include <string>

#include "platform/behaviour.h"

namespace eg {

class SpriteRenderer;

class SelectedHeroMark : public Behaviour {
 public:
  void describe(Fields& f) override;
  void onActivate() override;
  void onDeactivate() override;
  Routine Checking();

  std::string ID;
  const Sprite* english = nullptr;
  const Sprite* russian = nullptr;

 private:
  SpriteRenderer* sr_ = nullptr;
};

}  // namespace eg
