#pragma once
#include <cstdint>

#include "core/state/level_pause.h"
#include "core/log_once.h"
#include "platform/scene/behaviour.h"

namespace eg {

// Turns the level-flow flags into pause, game-over handling and the return to the menu.
class LevelPause : public Behaviour, public state::LevelPause {
 public:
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
