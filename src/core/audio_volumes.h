#pragma once
// The music and effects volumes the player sets: whole numbers 0..100 in the store, read through
// the settings table (core/player_prefs.h) like every other setting: a stored value out of range
// is clamped, one of another type is reset to the default and logged, never fatal.
#include "core/names.h"

namespace eg {

class Game;

struct VolumePref {
  const char* key;
  int defaultValue;
  int min, max;
};

inline constexpr VolumePref kMusicVolume{key::MusicVolume, 70, 0, 100};
inline constexpr VolumePref kEffectsVolume{key::EffectsVolume, 100, 0, 100};

// Hands both stored volumes to the audio service; run at start and after either changes.
void applyVolumes(Game& game);

}  // namespace eg
