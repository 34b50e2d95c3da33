#pragma once
#include <cstdint>

#include "core/log_once.h"
#include "platform/behaviour.h"
#include "platform/shared_state.h"

namespace eg {

// Turns the level-flow flags into pause, game-over handling and the return to the menu.
class LevelPause : public Behaviour {
 public:
  static inline Shared<bool> isPlaying{"LevelPause.isPlaying", true};
  static inline Shared<bool> gameOver{"LevelPause.gameOver", false};
  static inline Shared<bool> escape{"LevelPause.escape", false};
  static inline Shared<bool> winLoading{"LevelPause.winLoading", false};
  static inline Shared<int> count{"LevelPause.count", 0};

  Template adWindow;
  Template loader;
  GameObject* levelMenu = nullptr;

  void describe(Fields& f) override;
  void everyFrame() override;

  Routine Delay();
  void LoadMenu();

 private:
  LogOnce noLoader_, noAdWindow_, noMenu_;
};

}  // namespace eg
