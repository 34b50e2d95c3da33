#pragma once
// Songs: compact note data under assets/music/, compiled at first use into a list of notes for
// the music player. A song names its instruments (assets/music/instruments.json, or its own),
// its chords and patterns, and the order of its sections; the whole order loops.
//
// A song file:
//   "tempo" beats a minute; "beatsPerBar" (4); "swing" 0..0.5 of a step, off-beat 16ths late
//   "instruments" {name: {params}} besides the shared ones; "kit" {"k": "kick", ...} for grids
//   "patterns" {name: {"instrument": i, "notes": "E4:2 G4:2 @0:4 r:4 ..."}} or {"grid": "k..hs..h"}
//   "sections" {name: {"bars": n, "chords": "Am:4 F:4 ...", "transpose": st, "tracks": {t: pattern}}}
//   "order" [section, ...]
// Note tokens: a pitch (C4, F#3, Bb5) or a chord tone of the chord playing (@0 root, @1 third,
// @2 fifth, @3 seventh or octave; "+"/"-" an octave up/down; @c the whole chord), then ":steps"
// (16ths, default 1), then "!" accent or "?" soft. "r:steps" is a rest. In a grid each character
// is one step: a kit letter (capital: accented) or "." for nothing.
// Instrument params: "wave" sine|triangle|saw|square|pulse|noise, "duty", "detune" cents (a second
// oscillator), "sub" (an octave below), "noise" (mixed in), "pitchEnv" octaves and "pitchDecay" s,
// "filter" lowpass|highpass|bandpass, "cutoff" Hz, "resonance" 0..0.95, "filterEnv" octaves,
// "filterDecay" s, "keyTrack" 0..1, "attack" "decay" "sustain" "release", "volume", "pan",
// "reverb" (send), "vibratoRate" Hz, "vibratoDepth" semitones, "gate" (held part of each note),
// "octave" (where chord tones sit), "freq" (a fixed pitch: drums), "oneShot" (ignores note length).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eg {

enum class SongWave : uint8_t { Sine, Triangle, Saw, Square, Pulse, Noise };
enum class SongFilter : uint8_t { Lowpass, Highpass, Bandpass };

struct Instrument {
  SongWave wave = SongWave::Saw;
  float duty = 0.5f, detune = 0, sub = 0, noise = 0;
  float pitchEnv = 0, pitchDecay = 0.05f;
  SongFilter filter = SongFilter::Lowpass;
  float cutoff = 18000, resonance = 0, filterEnv = 0, filterDecay = 0.2f, keyTrack = 0;
  float attack = 0.005f, decay = 0.2f, sustain = 0.7f, release = 0.15f;
  float volume = 0.5f, pan = 0, reverb = 0.15f;
  float vibratoRate = 0, vibratoDepth = 0;
  float gate = 0.9f;
  int octave = 4;
  float freq = 0;       // > 0: always this pitch
  bool oneShot = false;
};

struct SongNote {
  uint32_t at = 0;       // sample from the song's start
  uint32_t length = 0;   // samples held before the release
  uint16_t instrument = 0;
  float freq = 440;
  float velocity = 0.8f;
};

struct Song {
  std::string name;
  float tempo = 120;
  std::vector<Instrument> instruments;
  std::vector<SongNote> notes;       // by start
  uint32_t length = 0;               // samples before it loops
  double seconds() const;
};

// Compiles a song file; each problem is appended as "<file>: <json path>: message". The shared
// instruments come first (may be null). False when anything was wrong: the song is not used.
bool compileSong(const nlohmann::json& song, const nlohmann::json* sharedInstruments, const std::string& file,
                 Song& out, std::vector<std::string>& errors);

// Reads one instrument's params (for the shared file and for a song's own).
bool parseInstrument(const nlohmann::json& j, const std::string& file, const std::string& path, Instrument& out,
                     std::vector<std::string>& errors);

// The music folder: the scene-to-theme table (themes.json: {"scenes": {scene: theme}}), the shared
// instruments and one file per theme. Themes are compiled on first use; a bad one is logged once
// and skipped. check() compiles every one, for the asset checker.
class MusicLibrary {
 public:
  explicit MusicLibrary(std::filesystem::path dir);
  ~MusicLibrary();
  // The theme a scene plays, or empty.
  std::string themeOf(const std::string& scene) const;
  // The theme a script's cue names ("cues" in themes.json), or empty.
  std::string themeOfCue(const std::string& cue) const;
  // The compiled theme, or null when it does not exist or its data is bad (logged once).
  const Song* song(const std::string& theme);
  void check(std::vector<std::string>& errors);
  const std::vector<std::string>& themes() const { return themeNames_; }
  const std::vector<std::pair<std::string, std::string>>& sceneThemes() const { return scenes_; }

 private:
  struct Entry;
  bool loadShared(std::vector<std::string>& errors);
  std::filesystem::path dir_;
  std::vector<std::pair<std::string, std::string>> scenes_, cues_;
  std::vector<std::string> themeNames_;
  std::vector<std::string> tableErrors_;
  std::vector<std::unique_ptr<Entry>> entries_;
  bool sharedRead_ = false;
  std::unique_ptr<nlohmann::json> shared_;
  std::vector<std::string> sharedErrors_;
};

}  // namespace eg
