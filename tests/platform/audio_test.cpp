#include "platform/audio/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/assets/catalogues.h"
#include "platform/assets/assets.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/audio/sound_synth.h"
#include "platform/service_test_game.h"
#include "support/test_game.h"

namespace eg {
namespace {

namespace fs = std::filesystem;
using test::ServiceGame;
using test::TempDir;

// The two shots set the loudness limit for the whole list, so they meet it by definition; a name
// added here is also held to the limits on length and audibility.
const char* const kGameSounds[] = {"shot_hero", "shot_alien", "explosion", "coin", "click", "robot_speech",
                                   "ufo_hum", "engine", "hit", "pickup", "jump", "win", "game_over"};

// Turns a time into a sample index, cutting off any fraction. The clips have one channel, so an
// index counts samples directly.
size_t at(double seconds) { return size_t(seconds * kSampleRate); }

// Loudest sample in the half-open range from..to. The end is cut to the clip's size, which lets
// the default cover everything, and an empty range gives 0. Samples widen to int before abs, so
// -32768 counts as 32768.
int peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  int p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(int(s[i])));
  return p;
}

// Sign changes per second: twice the pitch of a plain tone.
double crossingRate(const std::vector<int16_t>& s, size_t from, size_t to) {
  int n = 0;
  // Zero counts as positive here. Unlike in peak, the end is not cut to the size, so callers must
  // pass a range that lies inside the clip.
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n / (double(to - from) / kSampleRate);
}

TEST(SoundSet, EverySoundOfTheGameLoadsAndNothingIsLouderThanTheShots) {
  Assets assets(EG_SOURCE_ASSETS);
  std::vector<std::string> errors;
  assets.checkCatalogues(errors);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(assets.catalogues().soundErrors.empty()) << assets.catalogues().soundErrors.front();
  const SoundClip* hero = assets.sound("shot_hero");
  const SoundClip* alien = assets.sound("shot_alien");
  ASSERT_TRUE(hero && alien);
  const int shots = std::max(peak(hero->samples), peak(alien->samples));
  for (const char* name : kGameSounds) {
    SCOPED_TRACE(name);
    const SoundClip* clip = assets.sound(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->duration, 0.02f);
    EXPECT_LT(clip->duration, 3.0f);
    // Duration and sample count must agree to the sample, since other tests turn times into
    // indices by the same rate.
    EXPECT_EQ(clip->samples.size(), size_t(std::lround(clip->duration * kSampleRate)));
    EXPECT_GT(peak(clip->samples), 1000) << "audible";
    EXPECT_LE(peak(clip->samples), shots);
  }
}

TEST(SoundSet, LoopedSoundsJoinWithoutAClick) {
  Assets assets(EG_SOURCE_ASSETS);
  for (const char* name : {"ufo_hum", "engine"}) {
    SCOPED_TRACE(name);
    const SoundClip* clip = assets.sound(name);
    ASSERT_NE(clip, nullptr);
    const auto& s = clip->samples;
    // The step across the seam is no bigger than the steps inside the clip.
    int biggestStep = 0;
    // The samples promote to int before the subtraction, so even a step from -32768 to 32767,
    // which is 65535, does not overflow.
    for (size_t i = 1; i < s.size(); ++i) biggestStep = std::max(biggestStep, std::abs(s[i] - s[i - 1]));
    // When a loop wraps, the last sample is followed by the first, so their difference is the step
    // heard at the seam. The 64 is slack on a 16-bit scale.
    EXPECT_LE(std::abs(s.front() - s.back()), biggestStep + 64);
  }
}

// Energy of a stretch of samples above and below a frequency, by a plain DFT.
std::pair<double, double> energySplit(const std::vector<int16_t>& s, double split) {
  const size_t n = s.size();
  double low = 0, high = 0;
  for (size_t k = 1; k < n / 2; ++k) {
    double re = 0, im = 0;
    const double w = 2 * 3.141592653589793 * double(k) / double(n);
    for (size_t i = 0; i < n; ++i) {
      re += s[i] * std::cos(w * double(i));
      im -= s[i] * std::sin(w * double(i));
    }
    (double(k) * kSampleRate / double(n) >= split ? high : low) += re * re + im * im;
  }
  return {low, high};
}

TEST(SoundSet, TheHeroShotIsBandLimitedAndNoTwoShotsAreTheSame) {
  Assets assets(EG_SOURCE_ASSETS);
  const SoundClip* shot = assets.sound("shot_hero");
  ASSERT_NE(shot, nullptr);
  auto [low, high] = energySplit(shot->samples, 16000);
  EXPECT_LT(10 * std::log10(high / low), -40) << "no square-wave edge reaches the top of the band";

  // Played five times in a row, each shot differs in pitch or level.
  test::TestGame t("shots");
  GameConfig cfg;
  cfg.seed = 2;
  Game& g = t.start(cfg);
  g.emptyScene();
  auto* source = static_cast<AudioSource*>(g.scene().createObject("Gun").addComponent("AudioSource"));
  source->clip = shot;
  ASSERT_TRUE(g.audio().startCapture(t.data / "shots.wav"));
  for (int i = 0; i < 5; ++i) {
    source->play();
    g.frames(12);
  }
  ASSERT_TRUE(g.audio().stopCapture());
  std::ifstream in(t.data / "shots.wav", std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), 44u + 60 * 735 * 4);
  std::vector<std::vector<int16_t>> shots(5);
  for (int k = 0; k < 5; ++k) {
    shots[size_t(k)].resize(12 * 735);
    for (size_t i = 0; i < shots[size_t(k)].size(); ++i)
      std::memcpy(&shots[size_t(k)][i], bytes.data() + 44 + (size_t(k) * 12 * 735 + i) * 4, 2);
  }
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b) EXPECT_NE(shots[size_t(a)], shots[size_t(b)]) << a << " and " << b;
}

TEST(SoundSynth, RenderedWavesHaveTheShapesOfTheirSounds) {
  Assets assets(EG_SOURCE_ASSETS);
  TempDir dir;
  for (const char* name : {"explosion", "coin"}) {
    const SoundClip* clip = assets.sound(name);
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(writeWav(*clip, dir.path() / (std::string(name) + ".wav")));
  }
  // Reads a file back through SDL's own WAV reader, so the header and format that writeWav
  // produces are checked along with the samples. A load failure is added with ADD_FAILURE because
  // the ASSERT macros return nothing and cannot be used in a lambda that returns a vector.
  auto readBack = [&](const char* name) {
    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    std::vector<int16_t> out;
    const std::string file = (dir.path() / (std::string(name) + ".wav")).string();
    if (!SDL_LoadWAV(file.c_str(), &spec, &buf, &len)) { ADD_FAILURE() << SDL_GetError(); return out; }
    EXPECT_EQ(spec.freq, kSampleRate);
    EXPECT_EQ(spec.channels, 1);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    // len is in bytes and a sample takes two. The data is copied out before SDL's buffer is freed.
    out.resize(len / 2);
    std::memcpy(out.data(), buf, len);
    SDL_FreeWAV(buf);
    return out;
  };

  // Explosion: loud at once, then dying away, its grain falling in pitch.
  std::vector<int16_t> boom = readBack("explosion");
  // This must stop the test on failure: the windows below count back from the end, and an empty
  // clip would make those unsigned subtractions wrap.
  ASSERT_EQ(boom.size(), assets.sound("explosion")->samples.size());
  const size_t end = boom.size();
  EXPECT_GT(peak(boom, 0, at(0.1)), 8000);
  EXPECT_GT(peak(boom, 0, at(0.1)), 3 * peak(boom, end - at(0.1), end));
  EXPECT_LT(peak(boom, end - at(0.01), end), 500) << "fades to silence";
  // Noise has no single pitch, but its rate of sign changes falls as its grain gets coarser. Two
  // windows of equal length, early and late, are compared.
  EXPECT_GT(crossingRate(boom, 0, at(0.15)), 2 * crossingRate(boom, at(0.4), at(0.55)));

  // Coin: two notes at the same level, the second higher.
  std::vector<int16_t> coin = readBack("coin");
  // The windows leave out the first 5 ms and the change of note around 0.07 s, so each holds one
  // note only.
  const double first = crossingRate(coin, at(0.005), at(0.065));
  const double second = crossingRate(coin, at(0.08), at(0.2));
  // A tone changes sign twice per cycle: at 988 Hz, a 0.06 s window has about 119 changes, a rate
  // near 1976, and half of that is the pitch.
  EXPECT_NEAR(first / 2, 988, 40);
  EXPECT_NEAR(second / 2, 1319, 40);
  // 0.3 of full scale is about 9830, so peaks from roughly 9430 to 10230 pass.
  EXPECT_NEAR(peak(coin, 0, at(0.07)), 0.3 * 32767, 400);
  EXPECT_NEAR(peak(coin, at(0.07), at(0.12)), 0.3 * 32767, 400);
}

TEST(SoundCatalogue, ProblemsNameTheFileAndTheParameter) {
  TempDir root;
  fs::create_directories(root.path() / "sounds");
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before Assets reads the folder.
  std::ofstream(root.path() / "sounds" / "bad.json") << R"({
    "good": {"freq": 440, "duration": 0.2},
    "bad_wave": {"wave": "tone"},
    "bad_freq": {"freq": -5},
    "bad_key": {"pitch": 3},
    "too_short": {"duration": 0.01, "attack": 0.02},
    "bad_segment": {"segments": [{"freq": 440}, {"volume": 2}]},
    "bad_loop": {"loop": 1},
    "not_object": 3
  })";
  std::ofstream(root.path() / "sounds" / "broken.json") << "{\"x\": ";
  std::ofstream(root.path() / "sounds" / "twice.json") << R"({"good": {"freq": 220}})";
  Assets assets(root.path());
  std::vector<std::string> errors;
  assets.checkCatalogues(errors);
  const auto& found = assets.catalogues().soundErrors;
  auto has = [&](const std::string& part) {
    return std::any_of(found.begin(), found.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
  };
  for (const char* expected : {"sounds/bad.json: /bad_wave/wave: ", "sounds/bad.json: /bad_freq/freq: ",
                               "sounds/bad.json: /bad_key/pitch: unknown", "sounds/bad.json: /too_short/duration: ",
                               "sounds/bad.json: /bad_segment/segments/1/volume: ", "sounds/bad.json: /not_object: ",
                               "sounds/bad.json: /bad_loop/loop: expected true or false",
                               "sounds/broken.json: /: not valid JSON",
                               "sounds/twice.json: /good: sound \"good\" is already defined in sounds/bad.json"})
    EXPECT_TRUE(has(expected)) << expected;
  // Seven bad entries in bad.json, one unreadable file and one duplicate: a problem reported
  // twice, or a complaint about the good entry, would change the total.
  EXPECT_EQ(found.size(), 9u);
  ASSERT_NE(assets.sound("good"), nullptr);
  // The definition in bad.json stays in force: 0.2 s is its duration, and the duplicate in
  // twice.json gives none.
  EXPECT_NEAR(assets.sound("good")->duration, 0.2f, 1e-4f);
  for (const char* bad : {"bad_wave", "bad_freq", "bad_key", "too_short", "bad_segment", "bad_loop"}) EXPECT_EQ(assets.sound(bad), nullptr) << bad;
}

class HeadlessSources : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can use hum
    // and beep without checking them again.
    ASSERT_TRUE(game->loadScene("audio_sources"));
    hum = game->scene().find("Hum")->getComponent<AudioSource>();
    beep = game->scene().find("Beep")->getComponent<AudioSource>();
    ASSERT_TRUE(hum && beep && beep->clip);
  }
  // Runs time at 60 frames a second: 0.4 s is 24 frames. Rounding keeps a product that lands just
  // under a whole number from losing a frame.
  void seconds(double s) { game->frames(int(std::lround(s * 60))); }
  ServiceGame game;
  AudioSource* hum = nullptr;
  AudioSource* beep = nullptr;
};

TEST_F(HeadlessSources, AClipPlaysForItsDurationAndALoopUntilStopped) {
  EXPECT_FALSE(game->audio().hasDevice());
  EXPECT_TRUE(hum->isPlaying()) << "plays on creation";
  EXPECT_EQ(hum->playCount(), 1);
  EXPECT_FALSE(beep->isPlaying());
  EXPECT_EQ(beep->playCount(), 0);

  beep->play();
  EXPECT_TRUE(beep->isPlaying());
  seconds(0.4);
  EXPECT_TRUE(beep->isPlaying());
  // 24 frames and then 12 more make 0.6 s, past the end of the clip.
  seconds(0.2);
  EXPECT_FALSE(beep->isPlaying()) << "the 0.5 s clip is over";
  EXPECT_TRUE(hum->isPlaying()) << "loops";

  beep->play();
  seconds(0.3);
  beep->play();   // restarts
  seconds(0.3);
  // 0.6 s have passed since the first of these two plays but only 0.3 s since the second, so the
  // clip would be over had play() not started it again.
  EXPECT_TRUE(beep->isPlaying());
  EXPECT_EQ(beep->playCount(), 3);
  beep->stop();
  EXPECT_FALSE(beep->isPlaying());

  hum->stop();
  EXPECT_FALSE(hum->isPlaying());
  EXPECT_EQ(hum->playCount(), 1);
}

TEST_F(HeadlessSources, PlayOnCreateWaitsForTheFirstActivationOnly) {
  // The object starts inactive, so the lookup that includes inactive objects is used.
  GameObject* later = game->scene().findIncludingInactive("Later");
  auto* source = later->getComponent<AudioSource>();
  EXPECT_EQ(source->playCount(), 0);
  later->setActive(true);
  EXPECT_TRUE(source->isPlaying());
  later->setActive(false);
  EXPECT_FALSE(source->isPlaying()) << "deactivation stops it";
  later->setActive(true);
  // The count still shows the play from the first activation; the second one neither adds to it
  // nor resumes the sound.
  EXPECT_EQ(source->playCount(), 1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessSources, SoundsRunOnUnscaledTimeAndStandStillWhilePaused) {
  game->time().setTimeScale(0);
  beep->play();
  seconds(0.6);
  EXPECT_FALSE(beep->isPlaying()) << "a frozen game does not hold sounds";

  beep->play();
  seconds(0.2);
  game->audio().pauseAll(true);
  // The two paused seconds do not count: 0.2 s before them and 0.2 s after make 0.4 s, still
  // inside the clip, and the last 0.2 s passes its end.
  seconds(2);
  EXPECT_TRUE(beep->isPlaying()) << "paused with the app in the background";
  game->audio().pauseAll(false);
  seconds(0.2);
  EXPECT_TRUE(beep->isPlaying());
  seconds(0.2);
  EXPECT_FALSE(beep->isPlaying());
}

TEST(AudioDevice, TheDummyDeviceOpensAndTakesTheVolumes) {
  ServiceGame game;
  Audio device(*game, true);
  ASSERT_TRUE(device.hasDevice()) << "the dummy driver opens";
  device.setMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(device.masterVolume(), 0.5f);
}

TEST(AudioDevice, ADeviceThatCannotOpenIsOneLoggedLineAndSilence) {
  ServiceGame game;
  const char* old = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may invalidate the text that getenv returned. Afterwards old is
  // only tested for null.
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  // Capturing starts after the game is built, so only lines logged from here on are counted.
  LogCapture log;
  {
    Audio audio(*game, true);
    EXPECT_FALSE(audio.hasDevice());
  }
  // A variable that was not set is removed again rather than set to an empty text, so later tests
  // find the environment as it was.
  if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(log.count("no audio device"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace eg

namespace eg {
namespace {

// What is heard follows the sources: a loop let go ends with its clip, a destroyed or stopped
// source leaves the mix, nothing lingers after its scene.
TEST(HeadlessMix, TheMixHoldsOnlyTheSoundsOfLiveSources) {
  ServiceGame game;
  ASSERT_TRUE(game->audio().startCapture(game.data / "mix.wav"));
  ASSERT_TRUE(game->loadScene("audio_sources"));
  auto* hum = game->scene().find("Hum")->getComponent<AudioSource>();
  auto* beep = game->scene().find("Beep")->getComponent<AudioSource>();
  game->frames(2);
  EXPECT_EQ(game->audio().voiceCount(), 1);
  hum->loop = false;   // let go, as a bus's motor when it leaves
  game->frames(70);
  EXPECT_EQ(game->audio().voiceCount(), 0) << "ended with its clip";
  beep->play();
  game->frames(2);
  beep->stop();
  game->frames(1);
  EXPECT_EQ(game->audio().voiceCount(), 0);
  hum->loop = true;
  hum->play();
  game->frames(2);
  EXPECT_EQ(game->audio().voiceCount(), 1);
  game->emptyScene();
  game->frames(2);
  EXPECT_EQ(game->audio().voiceCount(), 0) << "a new scene starts without the old one's loops";
  EXPECT_TRUE(game->audio().stopCapture());
}

TEST_F(HeadlessSources, LoopedSoundsHoldWhileTimeIsFrozen) {
  ASSERT_TRUE(hum->isPlaying());
  beep->play();
  game->time().setTimeScale(0);
  // The hold is checked after a frame has run at the new time scale, and so is its release below.
  game->frames(1);
  EXPECT_TRUE(hum->isHeld());
  EXPECT_TRUE(hum->isPlaying()) << "held, not stopped";
  EXPECT_FALSE(beep->isHeld()) << "a short sound finishes";
  game->time().setTimeScale(1);
  game->frames(1);
  EXPECT_FALSE(hum->isHeld());
  // A loop started while frozen waits for the game too.
  hum->stop();
  game->time().setTimeScale(0);
  game->frames(1);
  hum->play();
  // No frame runs between play() and this check, so a loop is held from the moment it starts in a
  // frozen game.
  EXPECT_TRUE(hum->isHeld());
  game->time().setTimeScale(1);
  game->frames(1);
  EXPECT_FALSE(hum->isHeld());
}

}  // namespace
}  // namespace eg
