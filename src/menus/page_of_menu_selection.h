#pragma once
#include <cstdint>

#include "menus/state/page_of_menu_selection.h"
#include "platform/scene/behaviour.h"

namespace eg {

// Which page the menu opens on, and which guide windows are still to be shown in this run.
class PageOfMenuSelection : public Behaviour, public state::PageOfMenuSelection {
 public:
  // Main page and guide windows as at the start of the run (the reset of saved progress).
  static void resetSessionFlags();
  // The next menu opens on its level map (a level was played, or the story told).
  static void openOnLevelMap() { isNewSession = false; }

  // The levels that show a guide window (level 8: its long opening) on their first visit of the run.
  enum class Guide : uint8_t { Level2, Level3, Level4, Level6, Level8, Level9 };
  static bool firstVisit(Guide g) { return flag(g); }
  static void guideShown(Guide g) { flag(g) = false; }

  void describe(Fields& f) override;
  void onFirstFrame() override;

  GameObject* mainMenuCanvas = nullptr;
  GameObject* levelMapCanvas = nullptr;
  GameObject* mainMenuButtons = nullptr;
  GameObject* levelMapButtons = nullptr;

 private:
  static Shared<bool>& flag(Guide g);
};

}  // namespace eg
