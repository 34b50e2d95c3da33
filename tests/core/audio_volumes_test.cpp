// The two volume preferences: what a stored value of each kind reads as, and that the audio
// service gets them.
#include "core/audio_volumes.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/store/prefs.h"
#include "support/test_game.h"

namespace eg {
namespace {

TEST(AudioVolumes, StoredValuesAreClampedOrResetAndLogged) {
  struct Case {
    const char* what;
    std::optional<Prefs::Value> stored;
    int music, effects;
    bool logged;
  };
  const Case cases[] = {
      {"missing", std::nullopt, 70, 100, false},
      {"in range", 35, 35, 35, false},
      {"the ends", 0, 0, 0, false},
      {"too high", 250, 100, 100, true},
      {"negative", -4, 0, 0, true},
      {"a float", 55.5f, 70, 100, true},
      {"text", std::string("loud"), 70, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs prefs;
    if (c.stored) {
      for (const char* k : {key::MusicVolume, key::EffectsVolume}) {
        if (auto* i = std::get_if<int>(&*c.stored)) prefs.setInt(k, *i);
        else if (auto* f = std::get_if<float>(&*c.stored)) prefs.setFloat(k, *f);
        else prefs.setString(k, std::get<std::string>(*c.stored));
      }
    }
    LogCapture log;
    EXPECT_EQ(readVolume(prefs, kMusicVolume), c.music);
    EXPECT_EQ(readVolume(prefs, kEffectsVolume), c.effects);
    EXPECT_EQ(log.count(key::MusicVolume), c.logged ? 1 : 0);
    EXPECT_EQ(log.count(key::EffectsVolume), c.logged ? 1 : 0);
  }
}

TEST(AudioVolumes, TheAudioServiceTakesBothFromTheStore) {
  test::TestGame t("volumes");
  Game& g = t.start();
  applyVolumes(g);
  EXPECT_FLOAT_EQ(g.audio().musicVolume(), 0.7f);
  EXPECT_FLOAT_EQ(g.audio().effectsVolume(), 1.0f);
  g.prefs().setInt(key::MusicVolume, 0);
  g.prefs().setInt(key::EffectsVolume, 40);
  applyVolumes(g);
  EXPECT_FLOAT_EQ(g.audio().musicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(g.audio().effectsVolume(), 0.4f);
}

}  // namespace
}  // namespace eg
