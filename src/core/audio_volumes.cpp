#include "core/audio_volumes.h"

#include "core/player_prefs.h"
#include "platform/audio/audio.h"
#include "platform/services/loop.h"

namespace eg {

// Read through the settings table, like every other setting, so a damaged volume is reset the
// same way wherever it is read first.
void applyVolumes(Game& game) {
  Audio& audio = game.audio();
  audio.setMusicVolume(prefNumber(game, kMusicVolume.key) / float(kMusicVolume.max));
  audio.setEffectsVolume(prefNumber(game, kEffectsVolume.key) / float(kEffectsVolume.max));
}

}  // namespace eg
