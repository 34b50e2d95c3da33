#pragma once
#include <string>

#include "core/language.h"
#include "platform/behaviour.h"

namespace eg {

// Gives a level label its English or Russian wording, chosen by the object's name.
class TextLanguage : public Behaviour {
 public:
  void onFirstFrame() override;
  // The wording for a label name, or null for a name outside the table.
  static const char* wording(const std::string& name, bool russian);
};

}  // namespace eg
