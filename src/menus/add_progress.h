#pragma once
#include "platform/scene/behaviour.h"

namespace eg {

// A developer's button that unlocks the whole level map; hidden outside developer mode.
class AddProgress : public Behaviour {
 public:
  void onCreate() override;
  void onTap() override;
};

}  // namespace eg
