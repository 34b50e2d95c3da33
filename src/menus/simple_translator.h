#pragma once
#include <string>

#include "platform/behaviour.h"

namespace eg {

// A UI text with its two wordings set in the scene.
class SimpleTranslator : public Behaviour {
 public:
  std::string russianText, englishText;
  void describe(Fields& f) override;
  void onFirstFrame() override;
};

}  // namespace eg
