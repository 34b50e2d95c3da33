#include "menus/level_entry.h"

#include "core/character.h"
#include "core/level_pause.h"
#include "platform/loop.h"
#include "space/space_ship_controller.h"

namespace eg {

namespace {
void levelFlow(Game& game) {
  LevelPause::winLoading = false;
  LevelPause::isPlaying = true;
  game.time().setTimeScale(1);
  Character::isSleep = false;
}
}  // namespace

void groundEntry(Game& game) {
  levelFlow(game);
  Character::lives = 100;
  Character::bullets = 100;
}

void spaceEntry(Game& game) {
  levelFlow(game);
  SpaceShipController::lives = 100;
  SpaceShipController::bullets = 200;
  SpaceShipController::fireShip = false;
  SpaceShipController::isGameStart = false;
}

}  // namespace eg
