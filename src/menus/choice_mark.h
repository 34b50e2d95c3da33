#pragma once
// The mark of a stored choice: shown while the string stored under `key` equals `value` (the
// shop's "selected" mark of a hero card, the ring around the flag of the current language).
#include <string>

#include "core/names.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"

namespace eg {

class Sprite;
class SpriteRenderer;

class ChoiceMark : public Behaviour {
 public:
  void describe(Fields& f) override;
  void onActivate() override;
  void onDeactivate() override;
  Routine Checking();

  std::string key = eg::key::Selected;
  std::string value;
  const Sprite* sprite = nullptr;   // a captioned look, shown in the player's language

 private:
  SpriteRenderer* sr_ = nullptr;
};

}  // namespace eg
