#pragma once
// Class-wide fields of LevelPause: the level flow's flags.
#include <cstdint>

#include "platform/scene/shared_state.h"

namespace eg::state {

struct LevelPause {
  static inline Shared<bool> isPlaying{"LevelPause.isPlaying", true};  // The level is running (not paused).
  static inline Shared<bool> gameOver{"LevelPause.gameOver", false};  // A lost game waits for the level flow.
  static inline Shared<bool> escape{"LevelPause.escape", false};  // A pause or resume request.
  static inline Shared<bool> winLoading{"LevelPause.winLoading", false};  // A won level asks to return to the menu.
  static inline Shared<int> count{"LevelPause.count", 0};  // Coins offered for doubling at game over.
};

}  // namespace eg::state
