#pragma once
// The clip synthesiser: a sound is one or more segments played one after another, each a tone or
// noise with a pitch glide, vibrato and an attack/decay/sustain/release envelope.
//
// assets/sounds/*.json: {"name": {params}, ...}. Params of a sound are either a segment's own keys
// or {"segments": [{...}, ...], "volume": v} for sounds of several notes. Keys of the whole sound,
// beside either: "loop": true makes its end run on into its start (for looped playback);
// "highcut" Hz, a steep low-pass over the whole sound (24 dB an octave); "pitchVariation" and
// "volumeVariation", fractions by which each play differs at random (0.05 = up to 5 %), so a
// sound repeated fast never sounds mechanical; "ducksMusic": true, the music steps back under it
// (loud effects, speech). Square and saw waves are band-limited. Segment keys:
//   "wave"     "square" | "sine" | "saw" | "triangle" | "noise"
//   "freq"     start pitch in Hz (for noise: how often the noise takes a new value)
//   "freqEnd"  end pitch in Hz, reached with an exponential glide over the segment (default freq)
//   "duration" seconds; "gap" seconds of silence after the segment
//   "attack", "decay", "release" seconds; "sustain" level 0..1 held between decay and release
//   "volume"   peak level 0..1 of the full-scale sample
//   "vibratoRate" Hz, "vibratoDepth" fraction of the pitch (0.05 = ±5 %)
//   "duty"     square pulse width 0..1; "lowpass" cutoff in Hz (one-pole filter, noise mostly)
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eg {

class SoundClip;
class OutputFile;

constexpr int kSampleRate = 44100;

enum class Wave { Square, Sine, Saw, Triangle, Noise };

struct SoundSegment {
  Wave wave = Wave::Square;
  float freq = 440, freqEnd = -1;   // freqEnd < 0: no glide
  float duration = 0.1f, gap = 0;
  float attack = 0.005f, decay = 0, sustain = 1, release = 0.02f;
  float volume = 0.5f;
  float vibratoRate = 0, vibratoDepth = 0;
  float duty = 0.5f;
  float lowpass = 0;                // 0: unfiltered
};

struct SoundParams {
  std::vector<SoundSegment> segments;
  float volume = 1;                 // scales every segment
  bool loop = false;                // rendered to join end to start
  float highcut = 0;                // 0: none
  float pitchVariation = 0, volumeVariation = 0;
  bool ducksMusic = false;
};

// Reads one sound's parameters; each problem is appended as "<file>: <json path>: message".
bool parseSoundParams(const nlohmann::json& j, const std::string& file, const std::string& path,
                      SoundParams& out, std::vector<std::string>& errors);

// Fills clip.samples (mono int16 at kSampleRate) and clip.duration. Deterministic.
void synthesise(const SoundParams& params, SoundClip& clip);

// Mono 16-bit PCM WAV, for listening to a clip or checking it outside the game.
bool writeWav(const SoundClip& clip, const std::filesystem::path& file);

// A stereo 16-bit WAV written as it goes: the header is completed on close.
class WavWriter {
 public:
  WavWriter();
  ~WavWriter();
  bool open(const std::filesystem::path& file);   // false with the reason in error()
  void write(const int16_t* stereo, size_t frames);
  // False when any write failed (disk full, folder gone); the reason in error().
  bool close();
  bool isOpen() const;
  const std::string& error() const;

 private:
  std::unique_ptr<OutputFile> file_;
  uint64_t frames_ = 0;
};

}  // namespace eg
