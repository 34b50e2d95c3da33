// Song files compiled into notes, and the music folder behind the audio service's themes.
#include "platform/audio/song.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "platform/assets/json_values.h"
#include "platform/audio/sound_synth.h"
#include "platform/base/log.h"

namespace eg {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Steps are the grid that all timing in a song is built on: pattern lengths, chord starts and
// section starts are counted in them. With four to a beat, a bar of 4 beats has 16 steps.
constexpr int kStepsPerBeat = 4;
// The limit applies to the whole running order, repeats included, and is checked in compileSong
// once the length is known.
constexpr double kMaxSongSeconds = 600;

// One numeric instrument parameter: its key in the file, the field it fills and the range
// accepted, both ends included. The member pointer lets a single loop in parseInstrument serve
// every entry of the table below.
struct FloatRule {
  const char* key;
  float Instrument::*member;
  float min, max;
};

// A new numeric parameter needs only a row here, since parseInstrument looks keys up in this table
// and builds its range message from it. Keys that aren't plain numbers (wave, filter, oneShot,
// octave) are handled before the lookup.
constexpr FloatRule kInstrumentNumbers[] = {
    {"duty", &Instrument::duty, 0.05f, 0.95f},
    {"detune", &Instrument::detune, 0, 100},
    {"sub", &Instrument::sub, 0, 1},
    {"noise", &Instrument::noise, 0, 1},
    {"pitchEnv", &Instrument::pitchEnv, -4, 4},
    {"pitchDecay", &Instrument::pitchDecay, 0.001f, 2},
    {"cutoff", &Instrument::cutoff, 20, 20000},
    {"resonance", &Instrument::resonance, 0, 0.95f},
    {"filterEnv", &Instrument::filterEnv, -8, 8},
    {"filterDecay", &Instrument::filterDecay, 0.001f, 10},
    {"keyTrack", &Instrument::keyTrack, 0, 1},
    {"attack", &Instrument::attack, 0, 10},
    {"decay", &Instrument::decay, 0.001f, 20},
    {"sustain", &Instrument::sustain, 0, 1},
    {"release", &Instrument::release, 0.001f, 10},
    {"volume", &Instrument::volume, 0, 1},
    {"pan", &Instrument::pan, -1, 1},
    {"reverb", &Instrument::reverb, 0, 1},
    {"vibratoRate", &Instrument::vibratoRate, 0, 20},
    {"vibratoDepth", &Instrument::vibratoDepth, 0, 2},
    {"gate", &Instrument::gate, 0.05f, 1},
    {"freq", &Instrument::freq, 20, 15000},
};

// Formats a limit for an error message. A stream prints 0.95 and 0.001 without the trailing zeros
// that std::to_string would add.
std::string shortText(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// MIDI-style numbers: C4 is 60, A4 (440 Hz) is 69.
bool pitchClass(const std::string& s, size_t& i, int& pc) {
  // Semitones above C, so A is 9 and C is 0. An accidental is added without wrapping: Cb gives -1
  // and B# gives 12. For a note that is what is wanted, as Cb4 becomes 59, the same as B3;
  // parseChord wraps the value itself. The index moves past the letter and any accidental, so the
  // caller goes on from there, and it stays put on failure.
  static const int base[] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
  if (i >= s.size()) return false;
  const char c = char(std::toupper(static_cast<unsigned char>(s[i])));
  if (c < 'A' || c > 'G') return false;
  pc = base[c - 'A'];
  ++i;
  if (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
    pc += s[i] == '#' ? 1 : -1;
    ++i;
  }
  return true;
}

// Equal temperament: 12 notes up doubles the frequency, so 69 gives 440 Hz and 81 gives 880 Hz.
float frequency(int note) { return 440.0f * std::pow(2.0f, float(note - 69) / 12.0f); }

// A chord without an octave. chordTone and chordVoicing choose the octave when a note is placed,
// so one progression can serve a bass and a pad alike.
struct Chord {
  int root = 0;                 // pitch class
  std::vector<int> intervals;   // above the root
};

// Splits a name into its root and a quality that must match the table exactly: "F#m7" is root 6
// with quality "m7", and "Bbmaj7" is root 10 with "maj7". The b right after the letter is taken as
// a flat before the quality is read.
bool parseChord(const std::string& s, Chord& out) {
  size_t i = 0;
  if (!pitchClass(s, i, out.root)) return false;
  // Brings Cb (-1) round to 11 and B# (12) round to 0, so the root is from 0 to 11 as the octave
  // sums in chordTone and chordVoicing expect.
  out.root = (out.root + 12) % 12;
  static const std::pair<const char*, std::vector<int>> qualities[] = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},   {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}},  {"sus2", {0, 2, 7}},     {"sus4", {0, 5, 7}},    {"dim", {0, 3, 6}},
      {"5", {0, 7}},            {"add9", {0, 4, 7, 14}}, {"6", {0, 4, 7, 9}},    {"m6", {0, 3, 7, 9}},
      {"aug", {0, 4, 8}},       {"m9", {0, 3, 7, 14}},   {"madd9", {0, 3, 7, 14}}};
  const std::string q = s.substr(i);
  for (auto& [name, iv] : qualities)
    if (q == name) { out.intervals = iv; return true; }
  return false;
}

// A chord tone placed for an instrument: the root in the octave from E up, the others above it.
int chordTone(const Chord& c, int index, int octave) {
  // The lowest root allowed is the E of the octave. In octave 2 that is 40: A stays at 45, while C
  // would be 36 and moves up to 48. Indices past the chord's last tone start again an octave
  // higher, so @3 on a triad is the root plus 12.
  const int low = 12 * (octave + 1) + 4;
  int root = 12 * (octave + 1) + c.root;
  if (root < low) root += 12;
  const int n = int(c.intervals.size());
  const int iv = index < n ? c.intervals[size_t(index)] : 12 + c.intervals[size_t(index - n)];
  return root + iv;
}

// The whole chord kept in one octave window, so successive chords move by small steps.
std::vector<int> chordVoicing(const Chord& c, int octave) {
  // The window runs from F up to the E above, 12 notes in all. In octave 3 it starts at 53: Am
  // gives 57, 60, 64 and F gives 53, 57, 60, so two of the tones are shared. Folding each tone by
  // its pitch class also brings a ninth (14) down beside the root, and the result isn't sorted by
  // pitch.
  const int low = 12 * (octave + 1) + 5;
  std::vector<int> out;
  for (int iv : c.intervals) {
    int n = 12 * (octave + 1) + (c.root + iv) % 12;
    while (n < low) n += 12;
    while (n >= low + 12) n -= 12;
    out.push_back(n);
  }
  return out;
}

// One word of a notes text or one step of a grid. The defaults make a rest of one step, which
// parseToken and the grid reader rely on.
struct Token {
  // Tone is a single chord tone and Whole the full chord; both stay unresolved until placeTrack
  // knows which chord sounds at that step. Pitch is already a note number.
  enum Kind { Rest, Pitch, Tone, Whole } kind = Rest;
  int pitch = 0;      // Pitch: the note; Tone: the chord tone's index
  int octaveShift = 0;
  int steps = 1;
  float velocity = 0.8f;
};

// Reads a token from its end to its front: first the accent, then the length, then the note. The
// accent must therefore come last, as in "C4:2!", which is C4 for 2 steps at full velocity. When
// it returns false, `why` holds the reason for the caller's message.
bool parseToken(const std::string& t, Token& out, std::string& why) {
  out = Token{};
  std::string head = t, len;
  if (!head.empty() && (head.back() == '!' || head.back() == '?')) {
    out.velocity = head.back() == '!' ? 1.0f : 0.5f;
    head.pop_back();
  }
  if (auto colon = head.find(':'); colon != std::string::npos) {
    len = head.substr(colon + 1);
    head = head.substr(0, colon);
    // At most three digits are let through, so std::stoi can't overflow. A length of 0 is refused
    // because a token has to move time forward.
    if (len.empty() || len.size() > 3 || !std::all_of(len.begin(), len.end(), ::isdigit) || std::stoi(len) < 1) {
      why = "expected a length in steps after ':'";
      return false;
    }
    out.steps = std::stoi(len);
  }
  if (head == "r") return true;
  if (head.size() >= 2 && head[0] == '@') {
    size_t i = 1;
    if (head[1] == 'c') { out.kind = Token::Whole; i = 2; }
    else if (head[1] >= '0' && head[1] <= '5') { out.kind = Token::Tone; out.pitch = head[1] - '0'; i = 2; }
    else { why = "expected @0..@5 or @c"; return false; }
    // Each sign shifts by one octave and signs add up, so "@0--" is the root two octaves down. The
    // shift is added to the instrument's own octave when the note is placed.
    for (; i < head.size(); ++i) {
      if (head[i] == '+') ++out.octaveShift;
      else if (head[i] == '-') --out.octaveShift;
      else { why = "expected only '+' or '-' after a chord tone"; return false; }
    }
    return true;
  }
  size_t i = 0;
  int pc = 0;
  // Exactly one character may remain after the pitch class, and it must be the octave digit. This
  // is why "C10" and "C" alone are both refused.
  if (!pitchClass(head, i, pc) || i + 1 != head.size() || !std::isdigit(static_cast<unsigned char>(head[i]))) {
    why = "expected a note like C4, F#3, Bb5, a chord tone like @0, or r";
    return false;
  }
  out.kind = Token::Pitch;
  // The octave starts at C, with octave 4 at 60: "A4" is 12 * (4 + 1) + 9 = 69.
  out.pitch = 12 * (head[i] - '0' + 1) + pc;
  return true;
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A parsed pattern. `tokens` and `instrument` run in parallel, and `steps` is the sum of the
// tokens' steps. Only patterns with at least one step are stored, which is what makes placeTrack's
// loop come to an end.
struct Pattern {
  std::vector<Token> tokens;
  // Filled with one entry per token in both forms; a notes pattern simply repeats the same index.
  std::vector<int> instrument;   // per token, for grids; else one for all
  int steps = 0;
};

// The state of one compilation. The calls have an order: addInstruments first, because patterns
// store instrument indices, then addPatterns, then placeSection, which looks patterns up by name.
// Errors are collected and work goes on where it can, so one run reports as many problems as
// possible. The object holds references and must not outlive the song or the error list given to
// it.
struct Compiler {
  const std::string& file;
  std::vector<std::string>& errors;
  std::map<std::string, uint16_t> instrumentIndex;
  std::map<std::string, Pattern> patterns;
  Song& song;
  int beatsPerBar = 4;
  float swing = 0;

  void err(const std::string& path, const std::string& msg) { errors.push_back(file + ": " + path + ": " + msg); }

  // Called for the shared table first and then for the song's own instruments. `label` names the
  // file the errors belong to, which for shared instruments isn't the song's file.
  void addInstruments(const json& j, const std::string& path, const std::string& label) {
    if (!j.is_object()) { err(path, "expected {name: {instrument params}, ...}"); return; }
    for (auto& [name, value] : j.items()) {
      Instrument ins;
      if (!parseInstrument(value, label, path + "/" + name, ins, errors)) continue;
      if (auto it = instrumentIndex.find(name); it != instrumentIndex.end()) {
        // Replaced in its slot, so the index already handed out for this name stays right.
        song.instruments[it->second] = ins;   // a song's own instrument takes the place of a shared one
      } else {
        instrumentIndex[name] = uint16_t(song.instruments.size());
        song.instruments.push_back(ins);
      }
    }
  }

  // A pattern with an error is reported and left out of the map, so a track that names it gets a
  // "no pattern" error as well. When a pattern has both "grid" and "notes", the grid is read.
  void addPatterns(const json& j, const json* kit) {
    if (!j.is_object()) { err("/patterns", "expected {name: {pattern}, ...}"); return; }
    for (auto& [name, value] : j.items()) {
      const std::string path = "/patterns/" + name;
      if (!value.is_object()) { err(path, "expected {\"instrument\": name, \"notes\": text} or {\"grid\": text}"); continue; }
      Pattern p;
      bool ok = true;
      for (auto& [key, v] : value.items())
        if (key != "instrument" && key != "notes" && key != "grid") { err(path + "/" + key, "unknown pattern key"); ok = false; }
      if (auto g = value.find("grid"); g != value.end()) {
        if (!g->is_string() || g->get<std::string>().empty()) { err(path + "/grid", "expected a text of steps"); continue; }
        const std::string grid = g->get<std::string>();
        for (size_t i = 0; i < grid.size(); ++i) {
          const char c = grid[i];
          // Spaces and bars are only there for the eye and take no time. The step number in the
          // error below leaves them out too.
          if (c == ' ' || c == '|') continue;
          Token t;
          t.steps = 1;
          if (c == '.') { p.tokens.push_back(t); p.instrument.push_back(0); ++p.steps; continue; }
          // The kit is looked up by the lower-case letter, because case carries the accent: "K"
          // and "k" play the same instrument at velocities 1.0 and 0.72. Kit keys must therefore
          // be written in lower case.
          const std::string letter(1, char(std::tolower(static_cast<unsigned char>(c))));
          const json* entry = kit && kit->is_object() && kit->contains(letter) ? &(*kit)[letter] : nullptr;
          if (!entry || !entry->is_string() || !instrumentIndex.count(entry->get<std::string>())) {
            err(path + "/grid", "step " + std::to_string(p.steps + 1) + " '" + std::string(1, c) +
                                    "' is not a letter of the kit (or its instrument is missing)");
            ok = false;
            break;
          }
          t.kind = Token::Pitch;
          // Middle C, used when the kit's instrument has no fixed frequency of its own; placeNote
          // prefers `freq` when it is set.
          t.pitch = 60;
          t.velocity = std::isupper(static_cast<unsigned char>(c)) ? 1.0f : 0.72f;
          p.tokens.push_back(t);
          p.instrument.push_back(instrumentIndex[entry->get<std::string>()]);
          ++p.steps;
        }
      } else {
        auto ins = value.find("instrument");
        auto notes = value.find("notes");
        if (ins == value.end() || !ins->is_string() || !instrumentIndex.count(ins->get<std::string>())) {
          err(path + "/instrument", "expected the name of an instrument");
          continue;
        }
        // One text, or a list of texts (a phrase a line).
        std::string text;
        bool textOk = notes != value.end() && (notes->is_string() || notes->is_array());
        if (textOk && notes->is_string()) text = notes->get<std::string>();
        else if (textOk)
          for (auto& line : *notes) {
            if (!line.is_string()) { textOk = false; break; }
            // The space keeps the last token of one line from joining the first of the next.
            text += " " + line.get<std::string>();
          }
        if (!textOk) { err(path + "/notes", "expected a text of notes, or a list of them"); continue; }
        const int index = instrumentIndex[ins->get<std::string>()];
        const auto list = words(text);
        for (size_t i = 0; i < list.size(); ++i) {
          Token t;
          std::string why;
          if (!parseToken(list[i], t, why)) {
            err(path + "/notes", "token " + std::to_string(i + 1) + " \"" + list[i] + "\": " + why);
            ok = false;
            // Goes on after a bad token so that each wrong one is listed with its position,
            // counted from 1.
            continue;
          }
          p.tokens.push_back(t);
          p.instrument.push_back(index);
          p.steps += t.steps;
        }
        if (list.empty()) { err(path + "/notes", "no notes"); ok = false; }
      }
      if (ok && p.steps > 0) patterns[name] = std::move(p);
    }
  }

  // A section's chords by step; a short progression repeats after its length.
  struct Progression {
    std::vector<std::pair<int, Chord>> chords;
    int length = 0;
    // Finds the last chord that starts at or before the step; the list is in order of start. With
    // "Am:4 F:4" the chords start at steps 0 and 16 and the length is 32, so step 40 wraps to 8
    // and gives Am. Null means the section has no chords.
    const Chord* at(int step) const {
      if (chords.empty()) return nullptr;
      const int wrapped = length > 0 ? step % length : step;
      const Chord* c = &chords.front().second;
      for (auto& [from, ch] : chords)
        if (from <= wrapped) c = &ch;
      return c;
    }
  };

  // Turns the text into chords with their starting steps. A chord without a length lasts one bar,
  // so beatsPerBar has to be set before this runs. A bad chord is reported and takes no time.
  Progression readChords(const json& sec, const std::string& path) {
    Progression out;
    for (auto& w : words(sec.value("chords", std::string()))) {
      Chord c;
      std::string name = w;
      int beats = beatsPerBar;
      if (auto colon = w.find(':'); colon != std::string::npos) {
        name = w.substr(0, colon);
        const std::string n = w.substr(colon + 1);
        // A malformed length becomes 0, which the check below turns into an error together with
        // unknown chord names.
        beats = !n.empty() && n.size() < 4 && std::all_of(n.begin(), n.end(), ::isdigit) ? std::stoi(n) : 0;
      }
      if (!parseChord(name, c) || beats < 1) {
        err(path + "/chords", "\"" + w + "\": expected a chord like Am:4, F#m7:2, Bbmaj7 (beats after ':')");
        continue;
      }
      out.chords.push_back({out.length, c});
      out.length += beats * kStepsPerBeat;
    }
    return out;
  }

  // The patterns a track plays in turn: one name or a list of them.
  std::vector<const Pattern*> trackPatterns(const json& value, const std::string& path, const std::string& track) {
    // The pointers lead into the `patterns` map, whose elements don't move, and nothing is added
    // to it once sections are being placed. Names are checked before the lookup, so operator[]
    // doesn't create an empty pattern.
    std::vector<const Pattern*> seq;
    auto add = [&](const json& name) {
      if (!name.is_string() || !patterns.count(name.get<std::string>())) {
        err(path + "/tracks/" + track, "no pattern " + (name.is_string() ? "\"" + name.get<std::string>() + "\"" : name.dump()));
        return;
      }
      seq.push_back(&patterns[name.get<std::string>()]);
    };
    if (value.is_array()) for (auto& v : value) add(v);
    else add(value);
    return seq;
  }

  // Where a section sits in the song and how it is played.
  struct SectionPlace {
    int64_t start = 0;       // its first step in the song
    int steps = 0;           // its length
    int transpose = 0;       // semitones
    // Kept fractional, since a step is rarely a whole number of samples. Times are worked out from
    // the step number in the song, so rounding doesn't build up along the song.
    double stepSamples = 0;
  };

  // Writes one sounding note, with its time and length in samples. Notes are appended track by
  // track and not in time order; compileSong sorts them at the end.
  void placeNote(int pitch, const Token& t, uint16_t insIndex, int64_t songStep, const SectionPlace& at) {
    const Instrument& ins = song.instruments[insIndex];
    SongNote note;
    double when = double(songStep) * at.stepSamples;
    // Swing delays every second step by a part of a step. With 1000 samples to a step and swing
    // 0.5, step 3 starts at 3500 instead of 3000. Sections begin on even steps, so counting in the
    // song or in the section gives the same off-beats.
    if (songStep % 2 == 1) when += double(swing) * at.stepSamples;
    note.at = uint32_t(std::llround(when));
    // The gate shortens the note but not the time until the next one: 4 steps of 1000 samples at
    // gate 0.5 sound for 2000. At least one sample is kept.
    note.length = uint32_t(std::max(1.0, double(t.steps) * at.stepSamples * double(ins.gate)));
    note.instrument = insIndex;
    // An instrument with a fixed frequency ignores both the written pitch and the section's
    // transposition, as suits drums.
    note.freq = ins.freq > 0 ? ins.freq : frequency(pitch + at.transpose);
    note.velocity = t.velocity;
    song.notes.push_back(note);
  }

  // Plays the track's patterns in turn to the section's end; false when a pattern plays chord
  // tones and the section has no chords, which ends the section's placing.
  bool placeTrack(const std::vector<const Pattern*>& seq, const Progression& chords, const std::string& track,
                  const std::string& path, const SectionPlace& at) {
    // `step` is where the current pattern starts in the section and `s` walks through its tokens.
    // A 12-step pattern in a 32-step section starts at 0, 12 and 24, and its last round is cut
    // after 8 steps. The cut looks at where a note starts, so one that starts in time keeps its
    // full length.
    int step = 0;
    // Needs a sequence that isn't empty, for the modulo; placeSection skips tracks without
    // patterns.
    for (size_t k = 0; step < at.steps; k = (k + 1) % seq.size()) {
      const Pattern& p = *seq[k];
      int s = step;
      for (size_t i = 0; i < p.tokens.size() && s < at.steps; ++i) {
        const Token& t = p.tokens[i];
        const uint16_t insIndex = uint16_t(p.instrument[i]);
        const Instrument& ins = song.instruments[insIndex];
        std::vector<int> pitches;
        // The chord is taken at the token's first step, so a long note holds its chord even when
        // the progression moves on beneath it.
        const Chord* chord = chords.at(s);
        if (t.kind == Token::Pitch) pitches.push_back(t.pitch);
        else if (t.kind == Token::Tone && chord) pitches.push_back(chordTone(*chord, t.pitch, ins.octave + t.octaveShift));
        else if (t.kind == Token::Whole && chord) pitches = chordVoicing(*chord, ins.octave + t.octaveShift);
        else if (t.kind != Token::Rest) { err(path + "/chords", "track " + track + " plays chord tones but the section has no chords"); return false; }
        for (int n : pitches) placeNote(n, t, insIndex, at.start + s, at);
        s += t.steps;
      }
      step += p.steps;
    }
    return true;
  }

  // Places one section's notes from step `start` of the song.
  void placeSection(const json& sec, const std::string& path, int64_t start, double stepSamples) {
    int64_t bars = 0;
    // compileSong has checked this value before the call, so the result isn't tested again. The
    // key has to be present, as a const json can't add it.
    jsonWhole(sec["bars"], 1, 256, bars);
    SectionPlace at;
    at.start = start;
    at.steps = int(bars) * beatsPerBar * kStepsPerBeat;
    at.stepSamples = stepSamples;
    // A value out of range leaves the section untransposed here; compileSong has already reported
    // it.
    if (auto t = sec.find("transpose"); t != sec.end()) {
      int64_t v = 0;
      if (jsonWhole(*t, -24, 24, v)) at.transpose = int(v);
    }
    const Progression chords = readChords(sec, path);
    auto tracks = sec.find("tracks");
    if (tracks == sec.end() || !tracks->is_object()) { err(path + "/tracks", "expected {track: pattern, ...}"); return; }
    for (auto& item : tracks->items()) {
      const std::string track = item.key();
      const std::vector<const Pattern*> seq = trackPatterns(item.value(), path, track);
      if (seq.empty()) continue;
      if (!placeTrack(seq, chords, track, path, at)) return;
    }
  }
};

}  // namespace

// The length is counted in samples, and the cast keeps the fraction.
double Song::seconds() const { return double(length) / kSampleRate; }

// Fills `out` from a json object, starting from the defaults so that keys left out keep them. It
// goes through all keys even after an error, and a bad value leaves its default in place. The
// result is true only when this call added no errors, so the list may already hold some.
bool parseInstrument(const json& j, const std::string& file, const std::string& path, Instrument& out,
                     std::vector<std::string>& errors) {
  const size_t before = errors.size();
  auto err = [&](const std::string& sub, const std::string& msg) { errors.push_back(file + ": " + path + sub + ": " + msg); };
  out = Instrument{};
  if (!j.is_object()) { err("", "expected an object of instrument params"); return false; }
  for (auto& [key, value] : j.items()) {
    if (key == "wave") {
      static const std::pair<const char*, SongWave> waves[] = {{"sine", SongWave::Sine},     {"triangle", SongWave::Triangle},
                                                               {"saw", SongWave::Saw},       {"square", SongWave::Square},
                                                               {"pulse", SongWave::Pulse},   {"noise", SongWave::Noise}};
      bool found = false;
      for (auto& [n, w] : waves)
        if (value.is_string() && value.get<std::string>() == n) { out.wave = w; found = true; }
      if (!found) err("/wave", "expected sine, triangle, saw, square, pulse or noise");
      continue;
    }
    if (key == "filter") {
      static const std::pair<const char*, SongFilter> kinds[] = {
          {"lowpass", SongFilter::Lowpass}, {"highpass", SongFilter::Highpass}, {"bandpass", SongFilter::Bandpass}};
      bool found = false;
      for (auto& [n, f] : kinds)
        if (value.is_string() && value.get<std::string>() == n) { out.filter = f; found = true; }
      if (!found) err("/filter", "expected lowpass, highpass or bandpass");
      continue;
    }
    if (key == "oneShot") {
      if (value.is_boolean()) out.oneShot = value.get<bool>();
      else err("/oneShot", "expected true or false");
      continue;
    }
    if (key == "octave") {
      int64_t o = 0;
      if (jsonWhole(value, 0, 8, o)) out.octave = int(o);
      else err("/octave", "expected a whole number from 0 to 8");
      continue;
    }
    const FloatRule* rule = nullptr;
    for (auto& r : kInstrumentNumbers)
      if (key == r.key) rule = &r;
    if (!rule) { err("/" + key, "unknown instrument param"); continue; }
    float v = 0;
    if (!jsonFloat(value, v) || v < rule->min || v > rule->max) {
      err("/" + key, "expected a number from " + shortText(rule->min) + " to " + shortText(rule->max));
      continue;
    }
    // Writes to the field that the table row points at.
    out.*(rule->member) = v;
  }
  return errors.size() == before;
}

// Compiles in dependency order: instruments, patterns, then the sections as `order` lists them. It
// returns early only where nothing sensible can follow, such as a bad tempo that would spoil every
// time. `shared` may be null. After a false result `out` can be partly filled and shouldn't be
// played.
bool compileSong(const json& j, const json* shared, const std::string& file, Song& out, std::vector<std::string>& errors) {
  const size_t before = errors.size();
  out.notes.clear();
  out.instruments.clear();
  // The values go by position, so they must follow the order of Compiler's fields; beatsPerBar and
  // swing keep their defaults until read below.
  Compiler c{file, errors, {}, {}, out};
  if (!j.is_object()) { c.err("/", "expected a song object"); return false; }
  static const char* known[] = {"tempo", "beatsPerBar", "swing", "instruments", "kit", "patterns", "sections", "order", "about"};
  for (auto& item : j.items()) {
    const std::string key = item.key();
    if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return key == k; })) c.err("/" + key, "unknown song key");
  }
  // A missing tempo is read as json null and goes through the same check as a wrong one.
  if (!jsonFloat(j.value("tempo", json()), out.tempo) || out.tempo < 30 || out.tempo > 300) {
    c.err("/tempo", "expected beats a minute from 30 to 300");
    return false;
  }
  if (auto b = j.find("beatsPerBar"); b != j.end()) {
    int64_t v = 0;
    if (jsonWhole(*b, 2, 12, v)) c.beatsPerBar = int(v);
    else c.err("/beatsPerBar", "expected a whole number from 2 to 12");
  }
  if (auto s = j.find("swing"); s != j.end())
    if (!jsonFloat(*s, c.swing) || c.swing < 0 || c.swing > 0.5f) c.err("/swing", "expected a number from 0 to 0.5");
  if (shared) c.addInstruments(*shared, "", "music/instruments.json");
  if (auto ins = j.find("instruments"); ins != j.end()) c.addInstruments(*ins, "/instruments", file);
  const json* kit = j.contains("kit") ? &j["kit"] : nullptr;
  if (kit && !kit->is_object()) c.err("/kit", "expected {letter: instrument, ...}");
  if (auto p = j.find("patterns"); p != j.end()) c.addPatterns(*p, kit);
  else c.err("/patterns", "missing");
  auto sections = j.find("sections");
  auto order = j.find("order");
  if (sections == j.end() || !sections->is_object()) { c.err("/sections", "expected {name: {section}, ...}"); return false; }
  if (order == j.end() || !order->is_array() || order->empty()) { c.err("/order", "expected a list of section names"); return false; }
  // Seconds a beat, divided into steps, times the sample rate: at tempo 120 a step lasts 0.125
  // seconds.
  const double stepSamples = 60.0 / double(out.tempo) / kStepsPerBeat * kSampleRate;
  int64_t step = 0;
  // A section named several times is placed anew each time at its own step. One that can't be
  // placed is reported and takes no time, which does no harm because the error fails the song.
  for (size_t i = 0; i < order->size(); ++i) {
    const json& name = (*order)[i];
    const std::string path = "/order/" + std::to_string(i);
    if (!name.is_string() || !sections->contains(name.get<std::string>())) { c.err(path, "no section " + name.dump()); continue; }
    const json& sec = (*sections)[name.get<std::string>()];
    const std::string secPath = "/sections/" + name.get<std::string>();
    int64_t bars = 0;
    if (!sec.is_object() || !jsonWhole(sec.value("bars", json()), 1, 256, bars)) {
      c.err(secPath + "/bars", "expected a whole number of bars from 1 to 256");
      continue;
    }
    if (auto t = sec.find("transpose"); t != sec.end()) {
      int64_t v = 0;
      if (!jsonWhole(*t, -24, 24, v)) c.err(secPath + "/transpose", "expected semitones from -24 to 24");
    }
    for (auto& [key, value] : sec.items())
      if (key != "bars" && key != "chords" && key != "tracks" && key != "transpose") c.err(secPath + "/" + key, "unknown section key");
    c.placeSection(sec, secPath, step, stepSamples);
    // Advances by the full length of the section, whatever its tracks play. Eight bars of 4 beats
    // are 128 steps, or 16 seconds at tempo 120.
    step += bars * c.beatsPerBar * kStepsPerBeat;
  }
  // Rounded once from the total, not summed from rounded sections, so the loop length agrees with
  // the note times.
  out.length = uint32_t(std::llround(double(step) * stepSamples));
  if (out.seconds() > kMaxSongSeconds) c.err("/order", "longer than " + std::to_string(int(kMaxSongSeconds)) + " seconds");
  std::stable_sort(out.notes.begin(), out.notes.end(), [](const SongNote& a, const SongNote& b) { return a.at < b.at; });
  // Swing can push the last off-beat past the end: it then opens the next round.
  for (SongNote& n : out.notes)
    if (out.length && n.at >= out.length) n.at -= out.length;
  // Taking the length off turns a late note into an early one, so the order by time has to be
  // restored. The stable sort keeps notes of the same sample in the order they were placed.
  std::stable_sort(out.notes.begin(), out.notes.end(), [](const SongNote& a, const SongNote& b) { return a.at < b.at; });
  // Compared with the count at the start, because check() passes a list that already holds the
  // errors of other themes.
  return errors.size() == before && out.length > 0;
}

// --- the music folder ---

struct MusicLibrary::Entry {
  std::string name;
  bool tried = false;
  std::unique_ptr<Song> song;
};

// Reads the table that maps scenes and cues to theme names; the songs themselves are compiled on
// demand in song(). A folder without the table is allowed and gives no themes. Problems stay in
// tableErrors_ so that check() can report them later.
MusicLibrary::MusicLibrary(fs::path dir) : dir_(std::move(dir)) {
  std::error_code ec;
  const fs::path table = dir_ / "themes.json";
  if (!fs::exists(table, ec)) return;
  std::string error;
  json j = Assets::readJson(table, error);
  if (!error.empty()) { tableErrors_.push_back("music/themes.json: /: " + error); return; }
  const json* scenes = j.is_object() && j.contains("scenes") ? &j["scenes"] : nullptr;
  if (!scenes || !scenes->is_object()) { tableErrors_.push_back("music/themes.json: /scenes: expected {scene: theme, ...}"); return; }
  auto read = [&](const json& table, const std::string& path, std::vector<std::pair<std::string, std::string>>& into) {
    for (auto& [name, theme] : table.items()) {
      if (!theme.is_string() || theme.get<std::string>().empty()) {
        tableErrors_.push_back("music/themes.json: " + path + "/" + name + ": expected the name of a theme");
        continue;
      }
      into.push_back({name, theme.get<std::string>()});
      // Several scenes may share a theme; listing it once keeps check() from compiling it twice.
      if (std::find(themeNames_.begin(), themeNames_.end(), theme.get<std::string>()) == themeNames_.end())
        themeNames_.push_back(theme.get<std::string>());
    }
  };
  read(*scenes, "/scenes", scenes_);
  if (auto cues = j.find("cues"); cues != j.end()) {
    if (cues->is_object()) read(*cues, "/cues", cues_);
    else tableErrors_.push_back("music/themes.json: /cues: expected {cue: theme, ...}");
  }
  for (auto& [key, value] : j.items())
    if (key != "scenes" && key != "cues") tableErrors_.push_back("music/themes.json: /" + key + ": unknown key");
  for (auto& e : tableErrors_) logError(e);
}

// Defined here because Entry is only complete in this file, and destroying the entries needs its
// full type.
MusicLibrary::~MusicLibrary() = default;

// An empty string means the scene has no theme. It can't be mistaken for an entry, as empty theme
// names are refused when the table is read.
std::string MusicLibrary::themeOf(const std::string& scene) const {
  for (auto& [s, t] : scenes_)
    if (s == scene) return t;
  return {};
}

std::string MusicLibrary::themeOfCue(const std::string& cue) const {
  for (auto& [c, t] : cues_)
    if (c == cue) return t;
  return {};
}

// Reads the shared instruments once and hands out the same errors on each call, so every theme
// learns of a broken table. No file at all is fine: shared_ stays null and the result is true.
bool MusicLibrary::loadShared(std::vector<std::string>& errors) {
  if (!sharedRead_) {
    sharedRead_ = true;
    std::error_code ec;
    const fs::path file = dir_ / "instruments.json";
    if (fs::exists(file, ec)) {
      std::string error;
      json j = Assets::readJson(file, error);
      if (!error.empty()) sharedErrors_.push_back("music/instruments.json: /: " + error);
      else if (!j.is_object()) sharedErrors_.push_back("music/instruments.json: /: expected {name: {instrument params}, ...}");
      else shared_ = std::make_unique<json>(std::move(j));
    }
  }
  errors.insert(errors.end(), sharedErrors_.begin(), sharedErrors_.end());
  return sharedErrors_.empty();
}

// Returns the compiled song, loading it at the first request. A failure is remembered as well, so
// later calls return null at once without reading the file or logging again. The pointer stays
// valid as more themes load, because each song is held on its own through a unique_ptr.
const Song* MusicLibrary::song(const std::string& theme) {
  for (auto& e : entries_)
    if (e->name == theme) return e->song.get();
  auto entry = std::make_unique<Entry>();
  entry->name = theme;
  const std::string label = "music/" + theme + ".json";
  std::vector<std::string> errors;
  loadShared(errors);
  std::error_code ec;
  const fs::path file = dir_ / (theme + ".json");
  if (!fs::exists(file, ec)) {
    errors.push_back(label + ": /: no such theme");
  } else {
    std::string error;
    json j = Assets::readJson(file, error);
    if (!error.empty()) errors.push_back(label + ": /: " + error);
    auto song = std::make_unique<Song>();
    song->name = theme;
    // The second test also covers errors from loadShared: with a broken instruments.json no theme
    // plays, even one that uses only its own instruments.
    if (error.empty() && compileSong(j, shared_.get(), label, *song, errors) && errors.empty()) entry->song = std::move(song);
  }
  for (auto& e : errors) logError(e + " (the theme is skipped)");
  const Song* out = entry->song.get();
  entries_.push_back(std::move(entry));
  return out;
}

// Collects the errors of the whole folder without logging them or touching the songs kept by
// song(). Each theme is compiled afresh and the result dropped.
void MusicLibrary::check(std::vector<std::string>& errors) {
  errors.insert(errors.end(), tableErrors_.begin(), tableErrors_.end());
  std::vector<std::string> names = themeNames_;
  std::error_code ec;
  if (fs::is_directory(dir_, ec))
    for (auto& e : fs::directory_iterator(dir_, ec)) {
      // Themes that no scene or cue names are checked too, so a song still being written gets its
      // errors reported. The two tables in the folder aren't songs and are passed over.
      const std::string stem = e.path().stem().string();
      if (e.path().extension() == ".json" && stem != "themes" && stem != "instruments" &&
          std::find(names.begin(), names.end(), stem) == names.end())
        names.push_back(stem);
    }
  // The order in which a directory is listed isn't specified; sorting gives the same report each
  // time.
  std::sort(names.begin(), names.end());
  // Read into a list of its own and added once, so errors in the shared file aren't repeated for
  // each theme.
  std::vector<std::string> shared;
  loadShared(shared);
  errors.insert(errors.end(), shared.begin(), shared.end());
  for (const std::string& theme : names) {
    const std::string label = "music/" + theme + ".json";
    const fs::path file = dir_ / (theme + ".json");
    if (!fs::exists(file, ec)) { errors.push_back(label + ": /: no such theme (named in music/themes.json)"); continue; }
    std::string error;
    json j = Assets::readJson(file, error);
    if (!error.empty()) { errors.push_back(label + ": /: " + error); continue; }
    Song song;
    compileSong(j, shared_.get(), label, song, errors);
  }
}

}  // namespace eg
