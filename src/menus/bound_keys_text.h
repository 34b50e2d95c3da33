#pragma once
// A text listing the keys and pad buttons bound to some actions, as the player set them: the
// pause menu and the controls guide show it. Written each time its object is switched on.
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace eg {

class BoundKeysText : public Behaviour {
 public:
  std::vector<std::string> actions;   // "left", "jump", ...
  bool names = true;                  // each action's name on a line of its own above its keys
  std::string separator = "  ·  ";    // between the keys and the pad's buttons

  void describe(Fields& f) override;
  void onActivate() override;
  std::string text();
};

}  // namespace eg
