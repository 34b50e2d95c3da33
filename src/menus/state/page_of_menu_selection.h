#pragma once
// Class-wide fields of PageOfMenuSelection: which menu page opens, and which level guides are still to be shown in this run.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct PageOfMenuSelection {
  static inline Shared<bool> isNewSession{"PageOfMenuSelection.isNewSession", true};  // The menu opens on its main page (true) or on the level map.
  static inline Shared<bool> isNewSession_2{"PageOfMenuSelection.isNewSession_2", true};
  static inline Shared<bool> isNewSession_3{"PageOfMenuSelection.isNewSession_3", true};
  static inline Shared<bool> isNewSession_4{"PageOfMenuSelection.isNewSession_4", true};
  static inline Shared<bool> isNewSession_6{"PageOfMenuSelection.isNewSession_6", true};
  static inline Shared<bool> isNewSession_7{"PageOfMenuSelection.isNewSession_7", true};  // Level 9's guide.
  static inline Shared<bool> isNewSession_8{"PageOfMenuSelection.isNewSession_8", true};  // Level 8 plays its long opening.
};

}  // namespace eg::state
