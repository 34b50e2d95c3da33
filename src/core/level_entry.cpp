/*
 * Keeps one list of scene names and functions for the whole process, filled at registration and
 * run in that order before a level loads.
 */
#include "core/level_entry.h"

#include <vector>

#include "core/character.h"
#include "core/ground_controls_reset.h"
#include "core/level_pause.h"
#include "platform/services/loop.h"

namespace eg {

namespace {
// The name is a view, not a copy, so the text given to addLevelEntry must outlive the list; a
// string literal does.
struct Part {
  std::string_view scene;
  LevelEntry entry;
};
std::vector<Part>& parts() {
  static std::vector<Part> all;
  return all;
}
}  // namespace

void addLevelEntry(const char* scene, LevelEntry entry) {
  for (const Part& p : parts())
    if (p.scene == scene && p.entry == entry) return;
  parts().push_back({scene, entry});
}

void enterLevel(Game& game, std::string_view scene) {
  for (const Part& p : parts())
    if (p.scene == scene) p.entry(game);
}

void levelFlowEntry(Game& game) {
  LevelPause::winLoading = false;
  LevelPause::isPlaying = true;
  game.time().setTimeScale(1);
  Character::isSleep = false;
}

void groundEntry(Game& game) {
  levelFlowEntry(game);
  restoreGroundControls();
  Character::lives = 100;
  Character::bullets = 100;
}

// Leaves time scale and isPlaying as they are.
void storyEntry(Game&) { LevelPause::winLoading = false; }

}  // namespace eg
