#pragma once
// The music and effects volumes the player sets: whole numbers 0..100 in the store. A stored
// value out of range is clamped, one of another type reads as the default; either is logged,
// never fatal.
#include "core/names.h"

namespace eg {

class Game;
class Prefs;

struct VolumePref {
  const char* key;
  int defaultValue;
  int min, max;
};

inline constexpr VolumePref kMusicVolume{key::MusicVolume, 70, 0, 100};
inline constexpr VolumePref kEffectsVolume{key::EffectsVolume, 100, 0, 100};

// The value to use for one of them; a missing key is its default.
int readVolume(const Prefs& prefs, const VolumePref& pref);

// Hands both stored volumes to the audio service; run at start and after either changes.
void applyVolumes(Game& game);

}  // namespace eg
