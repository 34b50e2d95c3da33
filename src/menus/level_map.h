#pragma once
// The entries of the level map: which button opens which scene, from which "Progress" on, and
// which class-wide values it sets before the scene loads.
#include <string_view>

namespace eg {

class Game;

struct MapEntry {
  const char* button;      // object name of the map button
  int threshold;           // unlocked when "Progress" >= threshold; -1 when progress does not govern it
  const char* scene;
  void (*enter)(Game&);    // the level-entry values
};

// Null for a name that is not a map entry.
const MapEntry* findMapEntry(std::string_view buttonName);

}  // namespace eg
