#pragma once
// The menu's coin label; it also makes sure the first hero is owned and selected.
#include "platform/behaviour.h"

namespace eg {

class Text;

class Coins : public Behaviour {
 public:
  void describe(Fields& f) override;
  void onCreate() override;
  void onFirstFrame() override;
  // Reads "Credits" and shows it.
  void SetLabel();

  int count = 0;
  Text* countLabel = nullptr;
};

}  // namespace eg
