/*
 * Resets the shared state that outlives a scene, so nothing from the last level carries into the
 * next. Both entries run levelFlow first, which clears the loading mark, unfreezes time and wakes
 * the hero, then fill their own lives and bullets.
 */
#include "menus/level_entry.h"

#include "core/character.h"
#include "core/class_wide.h"
#include "core/ground_controls_reset.h"
#include "core/level_pause.h"
#include "platform/services/loop.h"

namespace eg {

namespace {
void levelFlow(Game& game) {
  state::LevelPause::winLoading = false;
  state::LevelPause::isPlaying = true;
  game.time().setTimeScale(1);
  state::Character::isSleep = false;
}
}  // namespace

void groundEntry(Game& game) {
  levelFlow(game);
  restoreGroundControls();
  state::Character::lives = 100;
  state::Character::bullets = 100;
}

void spaceEntry(Game& game) {
  levelFlow(game);
  state::SpaceShipController::lives = 100;
  state::SpaceShipController::bullets = 200;
  state::SpaceShipController::fireShip = false;
  state::SpaceShipController::isGameStart = false;
}

}  // namespace eg
