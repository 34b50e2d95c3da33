#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace eg {

// A UI text with its two wordings set in the scene, chosen each time the text is switched on, so
// a window opened after a language switch speaks the new language.
class SimpleTranslator : public Behaviour {
 public:
  std::string russianText, englishText;
  void describe(Fields& f) override;
  void onActivate() override;
};

}  // namespace eg
