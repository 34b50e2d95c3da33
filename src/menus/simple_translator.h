#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace eg {

// A UI text whose wording is a string-table key set in the scene, chosen each time the text is
// switched on, so a window opened after a language switch speaks the new language.
class SimpleTranslator : public Behaviour {
 public:
  std::string key;
  std::string value;      // put where the text says "{0}" (a number the scene knows)
  std::string language;   // shown in this language whatever the player chose (a flag's name)
  void describe(Fields& f) override;
  void onActivate() override;
};

}  // namespace eg
