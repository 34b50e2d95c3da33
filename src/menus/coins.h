#pragma once
// The menu's coin label; it also makes sure the first hero is owned and selected.
#include "platform/scene/behaviour.h"

namespace eg {

class Text;

class Coins : public Behaviour {
 public:
  void describe(Fields& f) override;
  void onCreate() override;
  void onFirstFrame() override;
  void onActivate() override;
  // Reads "Credits" and shows it.
  void SetLabel();

  int count = 0;
  Text* countLabel = nullptr;
  // A label inside a window (the shop's) reads the coins again each time the window opens, so a
  // reset or a level's reward made since the last opening shows.
  bool refreshOnActivate = false;
};

}  // namespace eg
