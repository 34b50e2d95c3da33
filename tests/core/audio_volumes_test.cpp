// The two volume preferences: what a stored value of each kind reads as, the same whether the
// audio service or the settings page reads it first, and that the audio service gets them.
#include "core/audio_volumes.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/player_prefs.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "support/test_game.h"

namespace eg {
namespace {

void store(Prefs& prefs, const char* key, const std::optional<Prefs::Value>& v) {
  prefs.deleteKey(key);
  if (!v) return;
  if (auto* i = std::get_if<int>(&*v)) prefs.setInt(key, *i);
  else if (auto* f = std::get_if<float>(&*v)) prefs.setFloat(key, *f);
  else prefs.setString(key, std::get<std::string>(*v));
}

TEST(AudioVolumes, StoredValuesReadTheSameByTheAudioServiceAndTheSettings) {
  struct Case {
    const char* what;
    std::optional<Prefs::Value> stored;
    int music, effects;
    bool reset;   // the stored value is of the wrong type: deleted and logged
  };
  const Case cases[] = {
      {"missing", std::nullopt, 70, 100, false},
      {"in range", 35, 35, 35, false},
      {"the ends", 0, 0, 0, false},
      {"too high", 250, 100, 100, false},
      {"negative", -4, 0, 0, false},
      {"a float", 55.5f, 70, 100, true},
      {"text", std::string("loud"), 70, 100, true},
  };
  // Whichever reads a volume first: the start of a run, or the settings page's slider.
  const std::pair<const char*, std::function<std::pair<float, float>(Game&)>> readers[] = {
      {"the audio service",
       [](Game& g) {
         applyVolumes(g);
         return std::pair{g.audio().musicVolume(), g.audio().effectsVolume()};
       }},
      {"the settings",
       [](Game& g) {
         return std::pair{prefNumber(g, key::MusicVolume) / 100.0f, prefNumber(g, key::EffectsVolume) / 100.0f};
       }},
  };
  test::TestGame t("volumes");
  Game& g = t.start();
  for (const Case& c : cases) {
    for (const auto& [reader, read] : readers) {
      SCOPED_TRACE(std::string(c.what) + ", read by " + reader);
      store(g.prefs(), key::MusicVolume, c.stored);
      store(g.prefs(), key::EffectsVolume, c.stored);
      LogCapture log;
      const auto [music, effects] = read(g);
      EXPECT_FLOAT_EQ(music, float(c.music) / 100.0f);
      EXPECT_FLOAT_EQ(effects, float(c.effects) / 100.0f);
      EXPECT_EQ(g.prefs().hasKey(key::MusicVolume), c.stored && !c.reset);
      EXPECT_EQ(g.prefs().hasKey(key::EffectsVolume), c.stored && !c.reset);
      EXPECT_EQ(log.count(key::MusicVolume), c.reset ? 1 : 0);
      EXPECT_EQ(log.count(key::EffectsVolume), c.reset ? 1 : 0);
    }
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
