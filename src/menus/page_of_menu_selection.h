#pragma once
#include <cstdint>

#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// Which page the menu opens on, and which guide windows are still to be shown in this run.
class PageOfMenuSelection : public Behaviour {
 public:
  static inline Shared<bool> isNewSession{"PageOfMenuSelection.isNewSession", true};
  static inline Shared<bool> isNewSession_2{"PageOfMenuSelection.isNewSession_2", true};
  static inline Shared<bool> isNewSession_3{"PageOfMenuSelection.isNewSession_3", true};
  static inline Shared<bool> isNewSession_4{"PageOfMenuSelection.isNewSession_4", true};
  static inline Shared<bool> isNewSession_6{"PageOfMenuSelection.isNewSession_6", true};
  static inline Shared<bool> isNewSession_7{"PageOfMenuSelection.isNewSession_7", true};
  static inline Shared<bool> isNewSession_8{"PageOfMenuSelection.isNewSession_8", true};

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
