#pragma once
// The entries of the level map: which button opens which scene, from which "Progress" on. The
// values set before the scene loads are the level's own entry (core/level_entry.h).
#include <string_view>

namespace eg {

class Game;

struct MapEntry {
  const char* button;      // object name of the map button
  int threshold;           // unlocked when "Progress" >= threshold; -1 when progress does not govern it
  const char* scene;
  // Sets the level's entry values.
  void enter(Game& game) const;
};

// Null for a name that is not a map entry.
const MapEntry* findMapEntry(std::string_view buttonName);

}  // namespace eg
