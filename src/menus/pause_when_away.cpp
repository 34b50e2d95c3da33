#include "menus/pause_when_away.h"

#include "core/state/level_pause.h"
#include "menus/buttons.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"

namespace eg {

void PauseWhenAway::everyFrame() {
  Input& in = game().input();
  if (!in.leftThisFrame()) return;
  // Frozen already (a window, the pause menu, the level's end) or over: nothing runs on unseen.
  if (game().time().timeScale() == 0 || !state::LevelPause::isPlaying || state::LevelPause::gameOver) return;
  if (in.modalWindow()) return;
  // The same tap the player gives, so the level menu, the controls and the flags go as always.
  if (auto* button = object().getComponent<Buttons>()) button->onTap();
}

}  // namespace eg
