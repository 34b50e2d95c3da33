// The game's capture of its own mix, in real scenes: music from the first second of every scene,
// nothing at full scale, a stereo fight, the two volumes apart, silence in pause, and the same
// file twice from the same seed.
#include <gtest/gtest.h>

#include <string>

#include "app/autopilot/autopilot.h"
#include "app_test_support.h"
#include "core/audio_volumes.h"
#include "core/class_wide.h"
#include "core/names.h"
#include "platform/audio/audio.h"
#include "platform/scene/shared_state.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "support/test_game.h"
#include "support/wav_file.h"

namespace eg::test {
namespace {

struct Capture {
  int musicVolume = 70, effectsVolume = 100;
  bool autopilot = false;
};

// Plays `seconds` of a scene from a fresh store and returns what was heard.
Wav capture(const std::string& scene, double seconds, const Capture& c = {}, int seed = 3) {
  resetSharedState();
  TestGame t("audio-out");
  GameConfig cfg;
  cfg.seed = uint64_t(seed);
  Game& g = t.start(cfg);
  g.prefs().setString(key::GameLanguage, value::English);
  g.prefs().setInt(key::Progress, 12);
  g.prefs().setInt(key::MusicVolume, c.musicVolume);
  g.prefs().setInt(key::EffectsVolume, c.effectsVolume);
  applyVolumes(g);
  if (c.autopilot) installAutopilot(g);
  const auto file = t.data / "mix.wav";
  EXPECT_TRUE(g.audio().startCapture(file));
  EXPECT_TRUE(g.loadScene(scene));
  g.frames(int(seconds * 60 + 0.5));
  EXPECT_TRUE(g.audio().stopCapture());
  Wav w;
  EXPECT_TRUE(readWav(file, w));
  EXPECT_EQ(w.rate, 44100);
  EXPECT_EQ(w.channels, 2);
  EXPECT_EQ(w.frames(), size_t(seconds * 44100 + 0.5)) << "a frame's worth of samples each frame";
  resetSharedState();
  return w;
}

TEST(AudioOut, EverySceneHasMusicFromItsFirstSecondAndNothingAtFullScale) {
  for (const char* scene : {"Menu", "Intro", "Level_1", "Level_2", "Level_3", "Level_4", "Level_5", "Level_6", "Level_7",
                            "Level_8", "Level_9", "Final", "Challenges"}) {
    SCOPED_TRACE(scene);
    Wav w = capture(scene, 1.0);
    EXPECT_GT(w.rmsDb(0, w.at(0.5)), -50) << "sound in the first half second";
    EXPECT_GT(w.rmsDb(w.at(0.5), w.at(1.0)), -40);
    EXPECT_LT(w.peak(), 0.9);
  }
}

TEST(AudioOut, AFightIsInStereoUnderTheCeilingAndTheVolumesKeepMusicAndEffectsApart) {
  constexpr double kFight = 20;
  Wav fight = capture("Level_1", kFight, {.autopilot = true});
  const size_t from = fight.at(4), to = fight.frames();
  EXPECT_LT(fight.peak(), 0.9) << "the limiter holds the ceiling";
  const double level = fight.rmsDb(from, to);
  EXPECT_GT(level, -28);
  EXPECT_LT(level, -12);
  EXPECT_GT(fight.sideDb(from, to), level - 20) << "effects are placed left and right";

  // Without effects the fight sounds exactly like the same scene left alone: only music.
  Wav musicOnly = capture("Level_1", kFight, {.effectsVolume = 0, .autopilot = true});
  Wav idleMusic = capture("Level_1", kFight, {.effectsVolume = 0});
  EXPECT_GT(musicOnly.rmsDb(from, to), -40);
  EXPECT_TRUE(musicOnly.samples == idleMusic.samples);

  // Without music a scene left alone is silent, and the fight has only its effects.
  Wav effectsOnly = capture("Level_1", kFight, {.musicVolume = 0, .autopilot = true});
  Wav idleEffects = capture("Level_1", 3, {.musicVolume = 0});
  EXPECT_TRUE(idleEffects.silent(0, idleEffects.frames()));
  EXPECT_GT(effectsOnly.rmsDb(from, to), -40);
  EXPECT_FALSE(effectsOnly.samples == fight.samples);
}

TEST(AudioOut, APausedGameIsSilentAndItsMusicGoesOnAfterwards) {
  resetSharedState();
  TestGame t("audio-pause");
  GameConfig cfg;
  cfg.seed = 4;
  Game& g = t.start(cfg);
  g.prefs().setString(key::GameLanguage, value::English);
  g.prefs().setInt(key::Progress, 2);
  installAutopilot(g);
  const auto file = t.data / "pause.wav";
  ASSERT_TRUE(g.audio().startCapture(file));
  ASSERT_TRUE(g.loadScene("Level_1"));
  g.frames(6 * 60);
  ASSERT_EQ(g.time().timeScale(), 1.0f) << "playing";
  state::LevelPause::escape = true;   // the pause button's request
  g.frames(4 * 60);
  EXPECT_TRUE(g.audio().musicPaused());
  state::LevelPause::escape = true;   // and again: resume
  g.frames(2 * 60);
  EXPECT_FALSE(g.audio().musicPaused());
  ASSERT_TRUE(g.audio().stopCapture());
  Wav w;
  ASSERT_TRUE(readWav(file, w));
  EXPECT_GT(w.rmsDb(w.at(4), w.at(6)), -40) << "playing before";
  EXPECT_TRUE(w.silent(w.at(7), w.at(10))) << "a paused game is silent once its last shots have ended";
  EXPECT_GT(w.rmsDb(w.at(10.5), w.at(12)), -40) << "the music comes back";
  resetSharedState();
}

// Back to the menu through the loader: the music never stops, the menu's theme comes in; the
// sound switch then mutes everything.
TEST(AudioOut, TheMusicPlaysOnAcrossTheLoaderAndTheSoundSwitchMutesIt) {
  resetSharedState();
  TestGame t("audio-loader");
  Game& g = t.start();
  g.prefs().setString(key::GameLanguage, value::English);
  const auto file = t.data / "loader.wav";
  ASSERT_TRUE(g.audio().startCapture(file));
  ASSERT_TRUE(g.loadScene("Level_1"));
  g.frames(2 * 60);
  EXPECT_EQ(g.audio().theme(), "street");
  state::LevelPause::winLoading = true;   // a won level asks for the menu: time stops, the loader runs
  int frames = 0;
  for (; frames < 10 * 60 && g.scene().name() != "Menu"; ++frames) g.frame();
  ASSERT_EQ(g.scene().name(), "Menu");
  EXPECT_EQ(g.audio().theme(), "menu");
  g.frames(2 * 60);
  g.audio().setMasterVolume(0);   // what the sound switch does
  g.frames(60);
  ASSERT_TRUE(g.audio().stopCapture());
  Wav w;
  ASSERT_TRUE(readWav(file, w));
  const double end = 4.0 + frames / 60.0;
  for (double s = 0.5; s + 0.25 <= end; s += 0.25) EXPECT_GT(w.rmsDb(w.at(s), w.at(s + 0.25)), -45) << "at " << s << " s";
  EXPECT_TRUE(w.silent(w.at(end + 0.2), w.frames())) << "muted";
  resetSharedState();
}

// The option end to end: the same seed and run give the same file, byte for byte.
TEST(AudioOut, TheCommandLineWritesTheSameFileForTheSameSeed) {
  TempDir dir("audio-out-binary");
  auto run = [&](const char* name) {
    return runBinary("--headless --data-dir " + quoted(dir / name) + " --scene Level_1 --seed 9 --autoplay --seconds 6 " +
                     "--pref GameLanguage=English --pref Progress=2 --audio-out " + quoted(dir / (std::string(name) + ".wav")));
  };
  for (const char* name : {"a", "b"}) {
    RunResult r = run(name);
    ASSERT_EQ(r.code, 0) << r.output;
  }
  const std::string a = readFile(dir / "a.wav"), b = readFile(dir / "b.wav");
  EXPECT_EQ(a.size(), 44u + 6 * 44100 * 4);
  EXPECT_TRUE(a == b) << "deterministic";

  RunResult bad = runBinary("--headless --scene Level_1 --frames 2 --data-dir " + quoted(dir / "c") + " --audio-out " +
                            quoted(dir / "no" / "such" / "folder" / "x.wav"));
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.output.find("cannot write the sound: "), std::string::npos) << bad.output;
}

}  // namespace
}  // namespace eg::test
