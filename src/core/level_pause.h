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
  // Seconds a lost game's own words stay readable before a window covers them or the menu
  // comes (a Challenges run shows its points); the return to the menu waits at least 1 s.
  float windowDelay = 0;

  void describe(Fields& f) override;
  void everyFrame() override;

  Routine Delay();
  Routine OfferCoins();
  void LoadMenu();

 private:
  LogOnce noLoader_, noAdWindow_, noMenu_;
};

}  // namespace eg
