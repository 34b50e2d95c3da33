// The clip synthesiser and the sound catalogue behind Assets::sound.
#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

#include <nlohmann/json.hpp>

#include "platform/assets/catalogues.h"
#include "platform/assets/file_write.h"
#include "platform/audio/audio.h"
#include "platform/assets/json_values.h"
#include "platform/base/parallel.h"

namespace eg {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Ties a JSON key to the segment member it fills and the range it must lie in. parseSegment writes
// through the member pointer, so a new numeric key is accepted as soon as it has a row in
// kNumbers.
struct NumberRule {
  const char* key;
  float SoundSegment::*member;
  float min, max;
  bool minOpen;   // the minimum itself is refused (a zero duration, a zero pitch)
};

// Zero is refused for freq and duration because synthesise divides by both. A file cannot write
// freqEnd's default of -1 either: leaving the key out is how it asks for no glide.
constexpr NumberRule kNumbers[] = {
    {"freq", &SoundSegment::freq, 0, 44100, true},
    {"freqEnd", &SoundSegment::freqEnd, 0, 44100, true},
    {"duration", &SoundSegment::duration, 0, 10, true},
    {"gap", &SoundSegment::gap, 0, 5, false},
    {"attack", &SoundSegment::attack, 0, 10, false},
    {"decay", &SoundSegment::decay, 0, 10, false},
    {"sustain", &SoundSegment::sustain, 0, 1, false},
    {"release", &SoundSegment::release, 0, 10, false},
    {"volume", &SoundSegment::volume, 0, 1, false},
    {"vibratoRate", &SoundSegment::vibratoRate, 0, 100, false},
    {"vibratoDepth", &SoundSegment::vibratoDepth, 0, 0.9f, false},
    {"duty", &SoundSegment::duty, 0, 1, true},
    {"lowpass", &SoundSegment::lowpass, 0, 22050, false},
};

bool parseWave(const std::string& s, Wave& w) {
  static const std::pair<const char*, Wave> names[] = {
      {"square", Wave::Square}, {"sine", Wave::Sine}, {"saw", Wave::Saw},
      {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};
  for (auto& [n, v] : names)
    if (s == n) { w = v; return true; }
  return false;
}

// std::to_string gives six decimals, so the trailing zeros go and then a bare point: 0.25 arrives
// as "0.250000" and leaves as "0.25", 10 goes through "10." to "10". The point stops the first
// step from eating the zeros of 10.
std::string numberText(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Keys of the whole sound rather than of one segment.
bool isSoundKey(const std::string& key) {
  return key == "loop" || key == "highcut" || key == "pitchVariation" || key == "volumeVariation" || key == "ducksMusic";
}

bool parseSegment(const json& j, const std::string& file, const std::string& path, SoundSegment& seg,
                  bool topLevel, std::vector<std::string>& errors) {
  auto err = [&](const std::string& sub, const std::string& msg) {
    errors.push_back(file + ": " + path + sub + ": " + msg);
  };
  // The list may already hold problems from other sounds, so success means that it has not grown
  // since here.
  const size_t before = errors.size();
  if (!j.is_object()) { err("", "expected an object of sound parameters"); return false; }
  for (auto& [key, value] : j.items()) {
    // In the short form the sound and its only segment share one object, so the whole-sound keys
    // are passed over here. Inside a "segments" list they are reported as unknown.
    if (topLevel && isSoundKey(key)) continue;
    if (key == "wave") {
      if (!value.is_string() || !parseWave(value.get<std::string>(), seg.wave))
        err("/wave", "expected \"square\", \"sine\", \"saw\", \"triangle\" or \"noise\"");
      continue;
    }
    const NumberRule* rule = nullptr;
    for (auto& r : kNumbers)
      if (key == r.key) rule = &r;
    if (!rule) { err("/" + key, "unknown sound parameter"); continue; }
    float v = 0;
    if (!jsonFloat(value, v)) { err("/" + key, "expected a number"); continue; }
    // With an open minimum the bound itself fails: 0 is refused for "duration" but accepted for
    // "gap".
    bool low = rule->minOpen ? v <= rule->min : v < rule->min;
    // A NaN passes both range comparisons, so only the isfinite test stops it.
    if (low || v > rule->max || !std::isfinite(v)) {
      err("/" + key, std::string("expected a number ") + (rule->minOpen ? "above " : "from ") +
                         numberText(rule->min) + " to " + numberText(rule->max));
      continue;
    }
    seg.*(rule->member) = v;
  }
  // Checked only when the segment has no other problem, since a refused value would leave a
  // default in the sum. The defaults count too: "duration" 0.02 alone fails, as attack 0.005 and
  // release 0.02 add up to 0.025. The small margin forgives float rounding.
  if (errors.size() == before && seg.attack + seg.decay + seg.release > seg.duration + 1e-6f)
    err("/duration", "shorter than attack + decay + release");
  return errors.size() == before;
}

// A small deterministic generator: the same parameters always give the same samples.
struct Noise {
  // Must not start at 0: the shifts and xors would keep it there and every value would be -1.
  uint32_t state;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return float(state) / 2147483648.0f - 1.0f;
  }
};

// PolyBLEP: the correction that takes the step out of a square or saw edge.
float blep(float t, float dt) {
  // t is the phase since the edge and dt the phase step of one sample; only the sample on either
  // side of the edge is changed. Right at the edge this returns -1, which brings a jump from -1 to
  // 1 to its midpoint: 1 - 1 = 0.
  if (t < dt) { t /= dt; return t + t - t * t - 1; }
  if (t > 1 - dt) { t = (t - 1) / dt; return t * t + t + t + 1; }
  return 0;
}

// A 4-pole Butterworth low-pass (two biquads), run over a whole rendered sound.
void highcut(std::vector<float>& buf, float cutoff) {
  // The cutoff is held to 19845 Hz, below half the sample rate, so the accepted maximum of 20000
  // is lowered slightly.
  const float w = 2 * std::numbers::pi_v<float> * std::min(cutoff, 0.45f * kSampleRate) / kSampleRate;
  for (float q : {0.5412f, 1.3066f}) {
    const float alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    // Everything is divided by a0 so the loop needs no division. The b terms and 1 + a1 + a2 have
    // the same sum, which leaves a constant signal at its own level.
    const float b0 = (1 - c) / 2 / a0, b1 = (1 - c) / a0, b2 = b0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& x : buf) {
      const float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
      x2 = x1; x1 = x; y2 = y1; y1 = y;
      // Written in place, so the second pass filters the result of the first. The history above
      // starts from zero for each pass.
      x = y;
    }
  }
}

float envelope(const SoundSegment& s, float t) {
  if (t >= s.duration) return s.release > 0 ? 0 : s.sustain;   // the tail rendered for a loop
  // An attack of 0 never enters this branch, so there is no division by zero; the decay test below
  // works the same way.
  if (t < s.attack) return t / s.attack;
  t -= s.attack;
  if (t < s.decay) return 1 - (1 - s.sustain) * t / s.decay;
  // t no longer includes the attack, so neither may this. With duration 1, attack 0.1 and release
  // 0.2 it is 0.7, which is 0.9 s into the segment; at 0.95 s the level is a quarter of sustain.
  float releaseStart = s.duration - s.attack - s.release;
  if (s.release > 0 && t >= releaseStart) return s.sustain * std::max(0.0f, (s.duration - s.attack - t) / s.release);
  return s.sustain;
}

}  // namespace

// Bounds the durations and gaps of a segment list together. A sound without a list is already held
// to 15 seconds by the limits of its one segment.
constexpr float kMaxSoundSeconds = 30;

bool parseSoundParams(const json& j, const std::string& file, const std::string& path, SoundParams& out,
                      std::vector<std::string>& errors) {
  const size_t before = errors.size();
  out = SoundParams{};
  if (!j.is_object()) {
    errors.push_back(file + ": " + path + ": expected an object of sound parameters");
    return false;
  }
  for (const char* key : {"loop", "ducksMusic"})
    if (auto l = j.find(key); l != j.end()) {
      // The conditional picks which member is assigned, so both flags share one check.
      if (l->is_boolean()) (std::string(key) == "loop" ? out.loop : out.ducksMusic) = l->get<bool>();
      else errors.push_back(file + ": " + path + "/" + key + ": expected true or false");
    }
  struct Whole { const char* key; float SoundParams::*member; float min, max; };
  static constexpr Whole wholes[] = {{"highcut", &SoundParams::highcut, 200, 20000},
                                     {"pitchVariation", &SoundParams::pitchVariation, 0, 0.25f},
                                     {"volumeVariation", &SoundParams::volumeVariation, 0, 0.5f}};
  for (const Whole& w : wholes)
    if (auto v = j.find(w.key); v != j.end()) {
      float x = 0;
      if (!jsonFloat(*v, x) || x < w.min || x > w.max)
        errors.push_back(file + ": " + path + "/" + w.key + ": expected a number from " + numberText(w.min) + " to " + numberText(w.max));
      else
        out.*(w.member) = x;
    }
  // Without "segments" the object itself is read as the one segment. Its "volume" then goes to
  // that segment and out.volume stays 1, so the level is not applied twice.
  auto segs = j.find("segments");
  if (segs == j.end()) {
    SoundSegment seg;
    if (parseSegment(j, file, path, seg, true, errors)) out.segments.push_back(seg);
    return errors.size() == before;
  }
  if (!segs->is_array() || segs->empty()) {
    errors.push_back(file + ": " + path + "/segments: expected a non-empty list of segments");
    return false;
  }
  // Segment keys beside a list, such as "freq", are errors rather than defaults for the segments.
  for (auto& [key, value] : j.items()) {
    if (key == "segments" || isSoundKey(key)) continue;
    if (key != "volume") {
      errors.push_back(file + ": " + path + "/" + key + ": a sound with segments takes only \"volume\", \"loop\", \"highcut\", "
                       "\"pitchVariation\", \"volumeVariation\" and \"ducksMusic\" besides them");
      continue;
    }
    float v = 0;
    if (!jsonFloat(value, v) || v < 0 || v > 1)
      errors.push_back(file + ": " + path + "/volume: expected a number from 0 to 1");
    else
      out.volume = v;
  }
  float length = 0;
  for (size_t i = 0; i < segs->size(); ++i) {
    SoundSegment seg;
    if (parseSegment((*segs)[i], file, path + "/segments/" + std::to_string(i), seg, false, errors)) {
      out.segments.push_back(seg);
      length += seg.duration + seg.gap;
    }
  }
  // Each segment is bounded; many of them could still ask for gigabytes of samples.
  if (length > kMaxSoundSeconds)
    errors.push_back(file + ": " + path + "/segments: longer than " + std::to_string(int(kMaxSoundSeconds)) +
                     " seconds in all");
  return errors.size() == before;
}

// Renders all segments into one float buffer, filters it, joins the ends of a loop, and only then
// converts to 16 bits, so rounding and clamping happen once.
void synthesise(const SoundParams& params, SoundClip& clip) {
  size_t total = 0;
  // Durations and gaps are rounded one by one, exactly as the write position advances below.
  // Rounding their sum instead could give a total that disagrees with where the last segment ends.
  for (auto& s : params.segments)
    total += size_t(std::lround(s.duration * kSampleRate)) + size_t(std::lround(s.gap * kSampleRate));
  // A looped clip is rendered a little past its end and that tail is faded into its start, so
  // the end runs on into the beginning without a click.
  const size_t fade = params.loop ? std::min(size_t(0.05 * kSampleRate), total / 4) : 0;
  // The extra samples hold the loop's tail: 2205 of them for a one-second loop, 1102 for one of
  // 0.1 s, where the quarter limit applies. Gaps need no code, as the buffer starts out silent.
  std::vector<float> buf(total + fade, 0.0f);

  size_t at = 0;
  // A fixed start makes each run give the same noise; the step per segment keeps two noise
  // segments from repeating each other.
  uint32_t seed = 0x9E3779B9u;
  for (size_t k = 0; k < params.segments.size(); ++k) {
    const SoundSegment& s = params.segments[k];
    const bool last = k + 1 == params.segments.size();
    const size_t n = size_t(std::lround(s.duration * kSampleRate));
    // Only a last segment without a gap runs on into the tail. After a gap the tail stays silent,
    // which is what the end of the loop sounds like.
    const size_t rendered = n + (last && s.gap <= 0 ? fade : 0);
    const float endFreq = s.freqEnd > 0 ? s.freqEnd : s.freq;
    // The pitch moves evenly in its logarithm: from 440 to 880 Hz it passes about 622 Hz halfway.
    // Without a freqEnd the ratio is 1 and the glide 0.
    const float glide = std::log(endFreq / s.freq);
    // The share of the distance to the new input that the one-pole filter covers per sample: about
    // 0.13 for 1000 Hz. A share of 1 passes the input unchanged.
    const float smoothing = s.lowpass > 0 ? 1 - std::exp(-2 * std::numbers::pi_v<float> * s.lowpass / kSampleRate) : 1;
    Noise noise{seed};
    seed = seed * 1664525u + 1013904223u;
    // Counts cycles by adding each sample's share, so glide and vibrato bend the pitch without a
    // jump in the wave. Computing it as f * t would jump whenever f changed.
    double phase = 0;
    float held = noise.next(), filtered = 0;
    for (size_t i = 0; i < rendered; ++i) {
      const float t = float(i) / kSampleRate;
      // Progress stops at 1, so a loop's tail holds the end pitch instead of gliding further.
      float f = s.freq * std::exp(glide * std::min(1.0f, t / s.duration));
      if (s.vibratoDepth > 0) f *= 1 + s.vibratoDepth * std::sin(2 * std::numbers::pi_v<float> * s.vibratoRate * t);
      const double next = phase + double(f) / kSampleRate;
      const float frac = float(phase - std::floor(phase));
      float x = 0;
      // Kept below half a cycle so that the two zones blep corrects around an edge cannot overlap
      // at very high pitches.
      const float dt = std::min(0.45f, f / kSampleRate);
      switch (s.wave) {
        case Wave::Square: {
          // Band-limited: each edge is rounded over one sample, so no harmonic folds back.
          float other = frac + 1 - s.duty;
          // The phase since the falling edge: with duty 0.25, frac 0.3 gives 1.05, wrapped to
          // 0.05. That edge goes down, hence the subtracted correction.
          if (other >= 1) other -= 1;
          x = (frac < s.duty ? 1.0f : -1.0f) + blep(frac, dt) - blep(other, dt);
          break;
        }
        case Wave::Sine: x = std::sin(2 * std::numbers::pi_v<float> * frac); break;
        case Wave::Saw: x = 2 * frac - 1 - blep(frac, dt); break;
        // Has corners but no step, so it needs no blep.
        case Wave::Triangle: x = 4 * std::fabs(frac - 0.5f) - 1; break;
        case Wave::Noise:
          // Sample-and-hold: a new value each period, so the pitch shapes the noise.
          if (std::floor(next) != std::floor(phase)) held = noise.next();
          x = held;
          break;
      }
      phase = next;
      filtered += smoothing * (x - filtered);
      // The envelope comes after the filter, so the filter cannot smear the attack or the release.
      buf[at + i] = filtered * envelope(s, t) * s.volume * params.volume;
    }
    // Advances by n, not by rendered: the tail lies beyond the clip's own length.
    at += n + size_t(std::lround(s.gap * kSampleRate));
  }
  // Must run before the cross-fade: the tail then passes through the filter as a continuation of
  // the end, and the join stays smooth.
  if (params.highcut > 0) highcut(buf, params.highcut);
  for (size_t i = 0; i < fade; ++i) {
    const float w = float(i) / float(fade);
    // At i = 0 the result is purely buf[total], the sample that follows the clip's last one; by
    // the end of the fade the start's own samples have taken over.
    buf[i] = buf[i] * w + buf[total + i] * (1 - w);
  }
  // Drops the tail, which has been mixed into the start by now.
  clip.samples.resize(total);
  // Starts at 1 so that a silent clip still reports a peak above zero.
  int peak = 1;
  for (size_t i = 0; i < total; ++i) {
    clip.samples[i] = int16_t(std::lround(std::clamp(buf[i], -1.0f, 1.0f) * 32767.0f));
    peak = std::max(peak, std::abs(int(clip.samples[i])));
  }
  clip.peak = float(peak) / 32767.0f;
  clip.pitchVariation = params.pitchVariation;
  clip.volumeVariation = params.volumeVariation;
  clip.ducksMusic = params.ducksMusic;
  clip.duration = float(total) / kSampleRate;
}

bool writeWav(const SoundClip& clip, const fs::path& file) {
  std::string out;
  // Bytes are put out lowest first by shifting, so the file does not depend on the machine's byte
  // order.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](uint16_t v) { out.push_back(char(v & 0xFF)); out.push_back(char(v >> 8)); };
  const uint32_t bytes = uint32_t(clip.samples.size() * 2);
  // The RIFF size leaves out its own 8 bytes: 36 bytes of header follow it, then the samples.
  out += "RIFF"; u32(36 + bytes); out += "WAVE";
  out += "fmt "; u32(16); u16(1); u16(1); u32(kSampleRate); u32(kSampleRate * 2); u16(2); u16(16);
  out += "data"; u32(bytes);
  for (int16_t s : clip.samples) u16(uint16_t(s));
  std::string error;
  return writeOutputFile(file, out, error);
}

void loadSoundCatalogue(Assets& assets) {
  // Held until every clip is rendered, so a second caller waits and then finds the catalogue
  // complete.
  std::lock_guard lock(assets.mutex());
  auto& cat = assets.catalogues();
  if (cat.soundsLoaded) return;
  // Set before reading, so a folder with errors is not read again and its errors are not listed
  // twice.
  cat.soundsLoaded = true;
  const fs::path dir = assets.root() / "sounds";
  std::vector<fs::path> files;
  std::error_code ec;
  if (fs::is_directory(dir, ec))
    for (auto& e : fs::directory_iterator(dir, ec))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting decides which file wins a duplicated name and keeps
  // the errors in a stable order.
  std::sort(files.begin(), files.end());
  std::map<std::string, std::string> definedIn;
  std::vector<std::pair<SoundParams, SoundClip*>> work;
  for (auto& p : files) {
    const std::string label = "sounds/" + p.filename().string();
    std::string error;
    json j = Assets::readJson(p, error);
    if (!error.empty()) { cat.soundErrors.push_back(label + ": /: " + error); continue; }
    if (!j.is_object()) { cat.soundErrors.push_back(label + ": /: expected {\"name\": {sound parameters}, ...}"); continue; }
    for (auto& [name, value] : j.items()) {
      const std::string path = "/" + name;
      // A name is recorded only after its parameters parse, so a faulty definition does not block
      // a good one in a later file.
      if (auto it = definedIn.find(name); it != definedIn.end()) {
        cat.soundErrors.push_back(label + ": " + path + ": sound \"" + name + "\" is already defined in " + it->second);
        continue;
      }
      SoundParams params;
      if (!parseSoundParams(value, label, path, params, cat.soundErrors)) continue;
      auto clip = std::make_unique<SoundClip>();
      clip->name = name;
      // The raw pointer outlives the move below: moving the unique_ptr into the catalogue leaves
      // the clip where it is.
      work.emplace_back(std::move(params), clip.get());
      definedIn[name] = label;
      cat.sounds[name] = std::move(clip);
    }
  }
  // Each clip is made from its own parameters alone: several at once, the same samples.
  forEachIndex(work.size(), loadThreads(), [&](size_t i) { synthesise(work[i].first, *work[i].second); });
}

}  // namespace eg

namespace eg {

namespace {
std::string wavHeader(uint64_t frames) {
  // A frame is two 16-bit samples, 4 bytes. The cap keeps 36 + bytes within 32 bits, so a very
  // long recording gets a maximal size rather than one that wraps round.
  const uint32_t bytes = uint32_t(std::min<uint64_t>(frames * 4, 0xFFFFFFF0u - 36));
  std::string h;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) h.push_back(char((v >> (8 * i)) & 0xFF)); };
  auto u16 = [&](uint16_t v) { h.push_back(char(v & 0xFF)); h.push_back(char(v >> 8)); };
  h += "RIFF"; u32(36 + bytes); h += "WAVE";
  h += "fmt "; u32(16); u16(1); u16(2); u32(kSampleRate); u32(kSampleRate * 4); u16(4); u16(16);
  h += "data"; u32(bytes);
  return h;
}
}  // namespace

// file_ is never null, so isOpen(), error() and close() can be called before open().
WavWriter::WavWriter() : file_(std::make_unique<OutputFile>()) {}
WavWriter::~WavWriter() { close(); }

bool WavWriter::open(const fs::path& file) {
  close();
  file_ = std::make_unique<OutputFile>();
  frames_ = 0;
  // The header for zero frames holds the place; close() writes the real one over it, which works
  // because its length is 44 bytes whatever the count.
  return file_->open(file) && file_->write(wavHeader(0));
}

void WavWriter::write(const int16_t* stereo, size_t frames) {
  if (!file_->isOpen() || frames == 0) return;
  // Little-endian on every platform the game runs on: the samples go as they are.
  file_->write(std::string_view(reinterpret_cast<const char*>(stereo), frames * 4));
  // Counts left-right pairs, not single samples, as wavHeader expects.
  frames_ += frames;
}

bool WavWriter::close() {
  // Makes a repeated close harmless: open() and the destructor both call it without checking
  // first.
  if (!file_->isOpen()) return file_->ok();
  file_->writeAt(0, wavHeader(frames_));
  return file_->close();
}

bool WavWriter::isOpen() const { return file_->isOpen(); }
const std::string& WavWriter::error() const { return file_->error(); }

}  // namespace eg
