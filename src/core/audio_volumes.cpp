#include "core/audio_volumes.h"

#include <algorithm>
#include <string>
#include <variant>

#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"

namespace eg {

int readVolume(const Prefs& prefs, const VolumePref& pref) {
  auto it = prefs.values().find(pref.key);
  if (it == prefs.values().end()) return pref.defaultValue;
  const int* stored = std::get_if<int>(&it->second);
  if (!stored) {
    logWarning(std::string("preference ") + pref.key + " is not a whole number; using " + std::to_string(pref.defaultValue));
    return pref.defaultValue;
  }
  const int v = std::clamp(*stored, pref.min, pref.max);
  if (v != *stored)
    logWarning(std::string("preference ") + pref.key + " = " + std::to_string(*stored) + " is outside " +
               std::to_string(pref.min) + ".." + std::to_string(pref.max) + "; using " + std::to_string(v));
  return v;
}

void applyVolumes(Game& game) {
  Audio& audio = game.audio();
  audio.setMusicVolume(float(readVolume(game.prefs(), kMusicVolume)) / float(kMusicVolume.max));
  audio.setEffectsVolume(float(readVolume(game.prefs(), kEffectsVolume)) / float(kEffectsVolume.max));
}

}  // namespace eg
