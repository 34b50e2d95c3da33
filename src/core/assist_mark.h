#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// The HUD's small mark of assist mode: shown only while it is on.
class AssistMark : public Behaviour {
 public:
  void onFirstFrame() override;
};

}  // namespace eg
