#pragma once
#include <cstdint>

#include "core/state/page_of_menu_selection.h"
#include "platform/scene/behaviour.h"

namespace eg {

// Which page the menu opens on, and which guide windows are still to be shown in this run.
class PageOfMenuSelection : public Behaviour, public state::PageOfMenuSelection {
 public:
  // Main page and guide windows as at the start of the run (the reset of saved progress).
  static void resetSessionFlags();

  void describe(Fields& f) override;
  void onFirstFrame() override;

  GameObject* mainMenuCanvas = nullptr;
  GameObject* levelMapCanvas = nullptr;
  GameObject* mainMenuButtons = nullptr;
  GameObject* levelMapButtons = nullptr;
};

}  // namespace eg
