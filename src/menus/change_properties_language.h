#pragma once
#include <string>

#include "platform/scene/behaviour.h"

namespace eg {

// The hero property labels of the shop, translated each time they are shown.
class ChangePropertiesLanguage : public Behaviour {
 public:
  void onActivate() override;
  // The string-table key for a label name, or null for a name outside the table.
  static const char* keyFor(const std::string& name);
};

}  // namespace eg
