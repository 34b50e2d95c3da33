#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// The hero property labels of the shop, translated each time they are shown.
class ChangePropertiesLanguage : public Behaviour {
 public:
  void onActivate() override;
};

}  // namespace eg
