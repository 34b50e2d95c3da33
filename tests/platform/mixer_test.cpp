// The mix on its own: the ceiling, stereo places, the music ducking and pausing, a song's loop.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/audio.h"
#include "platform/audio/music_player.h"
#include "platform/audio/song.h"
#include "platform/audio/sound_synth.h"

namespace eg {
namespace {

// A clip of a steady tone at the given level (a fraction of full scale).
SoundClip tone(float level, float seconds, float freq = 440, bool ducks = false) {
  SoundClip c;
  // The fraction of a sample is cut off, while duration below keeps the seconds as asked.
  c.samples.resize(size_t(seconds * kSampleRate));
  for (size_t i = 0; i < c.samples.size(); ++i)
    c.samples[i] = int16_t(std::lround(level * 32767 * std::sin(2 * 3.14159265 * freq * double(i) / kSampleRate)));
  c.duration = seconds;
  c.ducksMusic = ducks;
  return c;
}

std::vector<float> render(Mixer& m, double seconds) {
  // Two floats a frame, left then right, so render() is told half the vector's size. Successive
  // calls on one mixer carry on in time, which the tests use to skip over stretches of sound.
  std::vector<float> out(size_t(seconds * kSampleRate) * 2);
  m.render(out.data(), int(out.size() / 2));
  return out;
}

double rmsDb(const std::vector<float>& s, int channel = -1) {
  double sum = 0;
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (channel < 0 || int(i % 2) == channel) { sum += double(s[i]) * s[i]; ++n; }
  // Mean square to decibels: a steady 0.5 gives 0.25, about -6 dB. Silence returns -200 because
  // the logarithm of zero has no finite value.
  return sum > 0 ? 10 * std::log10(sum / double(n)) : -200;
}

float peak(const std::vector<float>& s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

// A song of one held chord, a bar long at 120 beats a minute, and a click each beat.
Song steadySong(const char* extra = "") {
  // The extra text lands between two members of the JSON object, so it must be empty or end with a
  // comma.
  const std::string text = std::string(R"({"tempo": 120, )") + extra + R"(
    "instruments": {"organ": {"wave": "sine", "attack": 0.01, "sustain": 1, "release": 0.05, "volume": 0.8, "gate": 1, "reverb": 0},
                    "tick": {"wave": "triangle", "freq": 880, "attack": 0.001, "decay": 0.05, "sustain": 0, "oneShot": true}},
    "kit": {"t": "tick"},
    "patterns": {"hold": {"instrument": "organ", "notes": "@c:16"}, "ticks": {"grid": "t...t...t...t..."}},
    "sections": {"a": {"bars": 1, "chords": "C:4", "tracks": {"organ": "hold", "ticks": "ticks"}}},
    "order": ["a", "a"]})";
  Song song;
  std::vector<std::string> errors;
  EXPECT_TRUE(compileSong(nlohmann::json::parse(text), nullptr, "music/test.json", song, errors)) << errors.front();
  return song;
}

TEST(Mixer, FortyLoudVoicesAtOnceStayUnderTheCeilingAndTheLevelComesBack) {
  SoundClip loud = tone(1.0f, 0.3f);
  Mixer m;
  // All forty start on the same sample with the same wave, so their peaks line up and add.
  for (int i = 0; i < 40; ++i) m.play({.clip = &loud});
  EXPECT_EQ(m.voiceCount(), 40);
  // Longer than the 0.3 s clip, so every voice has ended by the count below.
  std::vector<float> burst = render(m, 0.4);
  EXPECT_LT(peak(burst), Audio::kCeiling);
  EXPECT_GT(peak(burst), 0.7f) << "turned down to the limit, not to nothing";
  EXPECT_EQ(m.voiceCount(), 0) << "one-shots leave when they end";
  render(m, 1.0);   // the limiter lets go
  SoundClip quiet = tone(0.25f, 0.5f);
  m.play({.clip = &quiet});
  std::vector<float> after = render(m, 0.4);
  EXPECT_NEAR(peak(after), 0.25f * 0.78f, 0.03f) << "a lone quiet sound is not held down";
}

TEST(Mixer, ASoundLeansToTheSideOfItsPlace) {
  SoundClip c = tone(0.3f, 1.0f);
  // The second field is a bound in dB, not an exact value: 12 asks for the left to be about four
  // times the right in amplitude, and 0 for both sides equal.
  struct Case { float pan; double leftMinusRight; };
  for (Case k : {Case{0, 0}, Case{-0.8f, 12}, Case{0.8f, -12}}) {
    SCOPED_TRACE(k.pan);
    Mixer m;
    m.play({.clip = &c, .pan = k.pan});
    std::vector<float> s = render(m, 0.5);
    const double d = rmsDb(s, 0) - rmsDb(s, 1);
    if (k.leftMinusRight == 0) EXPECT_NEAR(d, 0, 0.01);
    else if (k.leftMinusRight > 0) EXPECT_GT(d, k.leftMinusRight);
    else EXPECT_LT(d, k.leftMinusRight);
  }
}

TEST(Mixer, MusicStepsBackUnderALoudEffectAndWaitsWhilePaused) {
  Song song = steadySong();
  Mixer m;
  m.music().play(&song, 0.01f);
  render(m, 0.5);
  const double before = rmsDb(render(m, 0.5));
  // Its samples are all zero, so it adds nothing to the measured level and any drop is the music's
  // own. The flag alone asks for the ducking.
  SoundClip silentSpeech = tone(0, 0.6f, 440, true);
  m.play({.clip = &silentSpeech});
  // Leaves the ducking time to settle. The measured stretch then runs from 0.1 to 0.5 s, inside
  // the 0.6 s clip.
  render(m, 0.1);
  const double ducked = rmsDb(render(m, 0.4));
  EXPECT_NEAR(before - ducked, 6, 1) << "about 6 dB under loud effects and speech";
  render(m, 1.0);
  EXPECT_NEAR(rmsDb(render(m, 0.5)), before, 1) << "and back once it is over";

  m.music().setPaused(true);
  // The position is noted only after this stretch, once the pause has taken hold.
  render(m, 0.2);
  const uint32_t at = m.music().position();
  EXPECT_LT(peak(render(m, 1.0)), 1e-6f) << "silent while paused";
  EXPECT_EQ(m.music().position(), at) << "and waiting where it was";
  m.music().setPaused(false);
  render(m, 0.3);
  EXPECT_GT(rmsDb(render(m, 0.5)), before - 1);
}

TEST(Mixer, ASongLoopsWithoutAStepAtItsSeam) {
  Song song = steadySong();
  ASSERT_EQ(song.length, uint32_t(kSampleRate * 4)) << "two bars at 120";
  Mixer m;
  m.music().play(&song, 0.01f);
  std::vector<float> s = render(m, 9.0);
  // Finds the largest jump between neighbouring samples of one channel. A click where the song
  // wraps would show as a jump bigger than those of the song itself.
  auto steps = [&](size_t from, size_t to) {
    float most = 0;
    for (size_t i = from + 1; i < to; ++i)
      most = std::max({most, std::fabs(s[2 * i] - s[2 * (i - 1)]), std::fabs(s[2 * i + 1] - s[2 * (i - 1) + 1])});
    return most;
  };
  // The length counts stereo frames, and the window reaches 5 ms to either side of the seam. The 9
  // s rendered above take in the seams at 4 s and 8 s.
  const size_t seam = song.length, near = size_t(0.005 * kSampleRate);
  // The yardstick leaves out the first half second, where the music starts, but keeps later beats:
  // a tick falls on the seam too, so its attack must be allowed for.
  const float inside = steps(size_t(0.5 * kSampleRate), seam - near);
  EXPECT_GT(inside, 0.0f);
  EXPECT_LE(steps(seam - near, seam + near), inside);
  EXPECT_LE(steps(2 * seam - near, 2 * seam + near), inside);
}

TEST(Mixer, TheSameCallsGiveTheSameSamples) {
  Song song = steadySong(R"("swing": 0.2, )");
  SoundClip c = tone(0.4f, 0.2f);
  auto run = [&] {
    Mixer m;
    m.music().play(&song, 0.5f);
    std::vector<float> a = render(m, 0.3);
    m.play({.clip = &c, .pan = 0.3f, .rate = 1.04f});
    std::vector<float> b = render(m, 0.7);
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Compared with no tolerance, each run on a fresh mixer: chance or state shared between mixers
  // would show here.
  EXPECT_TRUE(run() == run());
}

}  // namespace
}  // namespace eg
