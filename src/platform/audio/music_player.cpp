#include "platform/audio/music_player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/song.h"
#include "platform/audio/sound_synth.h"

namespace eg {

namespace {

constexpr int kChunk = 256;
constexpr int kControl = 16;          // samples between updates of pitch and filter
constexpr int kVoicesPerSong = 32;
constexpr float kPauseOut = 0.08f;    // seconds to fade out on pause
constexpr float kPauseIn = 0.25f;
constexpr float kSongLevel = 0.5f;    // one voice at full volume against the whole mix
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFs = float(kSampleRate);

// -60 dB after `seconds`.
float fallCoef(float seconds) { return std::exp(-6.9f / std::max(1.0f, seconds * kFs)); }

// A sine from a phase in [0, 1) without the library call: two parabolas, then a correction.
float fastSine(float p) {
  float x = p < 0.5f ? p * 4 - 1 : 3 - p * 4;   // triangle -1..1 ...
  x = x * 0.5f * kPi;                            // ... as -pi/2..pi/2
  const float x2 = x * x;
  return -x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42)));
}

// The correction that takes the step out of a saw or a pulse (PolyBLEP), so no harmonic folds back.
float blep(float t, float dt) {
  if (t < dt) { t /= dt; return t + t - t * t - 1; }
  if (t > 1 - dt) { t = (t - 1) / dt; return t * t + t + t + 1; }
  return 0;
}

float oscillator(SongWave w, float p, float dt, float duty) {
  switch (w) {
    case SongWave::Sine: return fastSine(p);
    case SongWave::Triangle: return 4 * std::fabs(p - 0.5f) - 1;
    case SongWave::Saw: return 2 * p - 1 - blep(p, dt);
    case SongWave::Square: duty = 0.5f; [[fallthrough]];
    case SongWave::Pulse: {
      float q = p + (1 - duty);
      if (q >= 1) q -= 1;
      return (p < duty ? 1.0f : -1.0f) + blep(p, dt) - blep(q, dt);
    }
    case SongWave::Noise: return 0;
  }
  return 0;
}

struct Voice {
  const Instrument* ins = nullptr;
  float freq = 440, velocity = 1;
  float p1 = 0, p2 = 0, pSub = 0;
  float dt1 = 0, dt2 = 0, dtSub = 0;
  uint32_t held = 0;         // samples before the release
  uint32_t age = 0;
  enum Stage : uint8_t { Attack, Decay, Release, Off } stage = Off;
  float env = 0, fenv = 1, penv = 1;
  float attackStep = 0, decayCoef = 0, releaseCoef = 0, fenvCoef = 0, penvCoef = 0;
  float ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 2;
  float vib = 0;
  uint32_t noise = 1;
  float gl = 0, gr = 0, send = 0;
  int ctl = 0;

  void start(const Instrument& i, float f, float vel, uint32_t length, uint32_t seed) {
    ins = &i;
    freq = f;
    velocity = vel;
    p1 = p2 = pSub = 0;
    // A fresh phase each note, taken from the note, so two oscillators beat the same way each time.
    p2 = float(seed % 997) / 997.0f;
    held = i.oneShot ? uint32_t((i.attack + i.decay) * kFs) : length;
    age = 0;
    stage = i.attack > 0 ? Attack : Decay;
    env = i.attack > 0 ? 0 : 1;
    attackStep = i.attack > 0 ? 1.0f / (i.attack * kFs) : 1;
    decayCoef = fallCoef(i.decay);
    releaseCoef = fallCoef(i.release);
    fenvCoef = fallCoef(i.filterDecay);
    penvCoef = fallCoef(i.pitchDecay);
    fenv = penv = 1;
    ic1 = ic2 = 0;
    vib = 0;
    noise = seed * 2654435761u + 1;
    const float a = (i.pan + 1) * kPi / 4;
    const float level = kSongLevel * i.volume * vel * vel;
    gl = level * std::cos(a) * std::numbers::sqrt2_v<float>;
    gr = level * std::sin(a) * std::numbers::sqrt2_v<float>;
    send = i.reverb;
    ctl = 0;
  }

  void control() {
    const Instrument& i = *ins;
    float f = freq;
    if (i.pitchEnv != 0) f *= std::exp2(i.pitchEnv * penv);
    if (i.vibratoDepth > 0) {
      // The vibrato comes in after the note has started, as a singer's would.
      const float depth = i.vibratoDepth * std::min(1.0f, float(age) / (0.25f * kFs));
      f *= std::exp2(depth / 12 * fastSine(vib));
      vib += i.vibratoRate * kControl / kFs;
      if (vib >= 1) vib -= 1;
    }
    dt1 = std::min(0.45f, f / kFs);
    dt2 = std::min(0.45f, dt1 * std::exp2(i.detune / 1200));
    dtSub = dt1 * 0.5f;
    float cutoff = i.cutoff * std::exp2(i.filterEnv * fenv);
    if (i.keyTrack > 0) cutoff *= std::pow(f / 261.63f, i.keyTrack);
    cutoff = std::clamp(cutoff, 20.0f, 0.45f * kFs);
    const float g = std::tan(kPi * cutoff / kFs);
    k = 2 - 2 * i.resonance;
    a1 = 1 / (1 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }

  // Adds n samples; false once the voice has died away.
  bool render(float* out, float* sendOut, int n) {
    const Instrument& i = *ins;
    const float penvStep = std::pow(penvCoef, float(kControl)), fenvStep = std::pow(fenvCoef, float(kControl));
    for (int s = 0; s < n; ++s) {
      if (ctl-- <= 0) {
        control();
        ctl = kControl - 1;
        penv *= penvStep;
        fenv *= fenvStep;
      }
      float x = 0;
      if (i.wave == SongWave::Noise) {
        noise ^= noise << 13; noise ^= noise >> 17; noise ^= noise << 5;
        x = float(int32_t(noise)) * (1.0f / 2147483648.0f);
      } else {
        x = oscillator(i.wave, p1, dt1, i.duty);
        p1 += dt1;
        if (p1 >= 1) p1 -= 1;
        if (i.detune > 0) {
          x = 0.6f * (x + oscillator(i.wave, p2, dt2, i.duty));
          p2 += dt2;
          if (p2 >= 1) p2 -= 1;
        }
        if (i.noise > 0) {
          noise ^= noise << 13; noise ^= noise >> 17; noise ^= noise << 5;
          x += i.noise * float(int32_t(noise)) * (1.0f / 2147483648.0f);
        }
      }
      if (i.sub > 0) {
        x += i.sub * fastSine(pSub);
        pSub += dtSub;
        if (pSub >= 1) pSub -= 1;
      }
      // Zero-delay state-variable filter: stable under any cutoff sweep.
      const float v3 = x - ic2;
      const float v1 = a1 * ic1 + a2 * v3;
      const float v2 = ic2 + a2 * ic1 + a3 * v3;
      ic1 = 2 * v1 - ic1;
      ic2 = 2 * v2 - ic2;
      float y = v2;
      if (i.filter == SongFilter::Highpass) y = x - k * v1 - v2;
      else if (i.filter == SongFilter::Bandpass) y = v1 * k;
      switch (stage) {
        case Attack:
          env += attackStep;
          if (env >= 1) { env = 1; stage = Decay; }
          break;
        case Decay: env = i.sustain + (env - i.sustain) * decayCoef; break;
        case Release: env *= releaseCoef; break;
        case Off: break;
      }
      if (stage != Release && age >= held) stage = Release;
      ++age;
      y *= env;
      out[2 * s] += y * gl;
      out[2 * s + 1] += y * gr;
      sendOut[s] += y * send;
      if ((stage == Release || (stage == Decay && i.sustain <= 0)) && env < 1e-4f) { stage = Off; return false; }
    }
    return true;
  }
};

}  // namespace

// A small stereo reverb: parallel damped combs, then allpasses; left and right a little apart.
class MusicPlayer::Reverb {
 public:
  Reverb() {
    static const int combs[] = {1116, 1188, 1277, 1356};
    static const int alls[] = {556, 441};
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < 4; ++i) comb_[c][i].buf.assign(size_t(combs[i] + 23 * c), 0.0f);
      for (int i = 0; i < 2; ++i) all_[c][i].buf.assign(size_t(alls[i] + 23 * c), 0.0f);
    }
  }
  void process(const float* in, float* out, int n) {
    constexpr float kFeedback = 0.8f, kDamp = 0.3f, kWet = 0.32f, kInput = 0.1f;
    for (int s = 0; s < n; ++s) {
      const float x = in[s] * kInput;
      for (int c = 0; c < 2; ++c) {
        float y = 0;
        for (Comb& cb : comb_[c]) {
          float& d = cb.buf[cb.at];
          cb.store = d * (1 - kDamp) + cb.store * kDamp;
          if (std::fabs(cb.store) < 1e-15f) cb.store = 0;   // a dead tail, before it turns denormal
          const float o = d;
          d = x + cb.store * kFeedback;
          if (++cb.at == cb.buf.size()) cb.at = 0;
          y += o;
        }
        for (All& a : all_[c]) {
          float& d = a.buf[a.at];
          const float o = d - y;
          d = y + d * 0.5f;
          if (++a.at == a.buf.size()) a.at = 0;
          y = o;
        }
        out[2 * s + c] += y * kWet;
      }
    }
  }

 private:
  struct Comb { std::vector<float> buf; size_t at = 0; float store = 0; };
  struct All { std::vector<float> buf; size_t at = 0; };
  std::array<std::array<Comb, 4>, 2> comb_;
  std::array<std::array<All, 2>, 2> all_;
};

struct MusicPlayer::Track {
  const Song* song = nullptr;
  uint32_t pos = 0;
  size_t next = 0;
  float gain = 0, step = 0;       // fade: gain moves by step a sample, to 1 or to 0
  bool leaving = false;
  std::array<Voice, kVoicesPerSong> voices{};
  uint32_t started = 0;

  void noteOn(const SongNote& n) {
    Voice* slot = nullptr;
    for (Voice& v : voices)
      if (v.stage == Voice::Off) { slot = &v; break; }
    if (!slot) {
      // The quietest releasing voice gives way, else the oldest.
      for (Voice& v : voices)
        if (v.stage == Voice::Release && (!slot || v.env < slot->env)) slot = &v;
      if (!slot)
        for (Voice& v : voices)
          if (!slot || v.age > slot->age) slot = &v;
    }
    slot->start(song->instruments[n.instrument], n.freq, n.velocity, n.length, ++started);
  }

  void render(float* out, float* send, int frames) {
    int done = 0;
    while (done < frames) {
      // Notes due now start; the end of the song runs straight on into its start.
      while (true) {
        if (next >= song->notes.size() && pos >= song->length) { pos = 0; next = 0; }
        if (next < song->notes.size() && song->notes[next].at <= pos) { noteOn(song->notes[next++]); continue; }
        break;
      }
      const uint32_t until = next < song->notes.size() ? song->notes[next].at : song->length;
      const int n = int(std::min<uint32_t>(uint32_t(frames - done), std::max<uint32_t>(1, until - pos)));
      for (Voice& v : voices)
        if (v.stage != Voice::Off && !v.render(out + 2 * done, send + done, n)) v.stage = Voice::Off;
      pos += uint32_t(n);
      done += n;
    }
  }
};

MusicPlayer::MusicPlayer() : reverb_(std::make_unique<Reverb>()), send_(kChunk), dry_(2 * kChunk), mix_(2 * kChunk) {}
MusicPlayer::~MusicPlayer() = default;

void MusicPlayer::play(const Song* song, float fade) {
  if (!tracks_.empty() && !tracks_.back()->leaving && tracks_.back()->song == song) return;
  const float step = 1.0f / std::max(1.0f, fade * kFs);
  for (auto& t : tracks_) { t->leaving = true; t->step = step; }
  if (!song || song->length == 0) return;
  auto t = std::make_unique<Track>();
  t->song = song;
  t->step = step;
  tracks_.push_back(std::move(t));
  // Three at most: a quick run of scene changes drops the oldest fade.
  if (tracks_.size() > 3) tracks_.erase(tracks_.begin());
}

void MusicPlayer::setPaused(bool paused) { paused_ = paused; }

const Song* MusicPlayer::song() const {
  return !tracks_.empty() && !tracks_.back()->leaving ? tracks_.back()->song : nullptr;
}

uint32_t MusicPlayer::position() const { return !tracks_.empty() ? tracks_.back()->pos : 0; }

void MusicPlayer::render(float* out, int frames) {
  const float outStep = 1.0f / (kPauseOut * kFs), inStep = 1.0f / (kPauseIn * kFs);
  while (frames > 0) {
    const int n = std::min(frames, kChunk);
    if (paused_ && pauseGain_ <= 0) return;   // waits where it was, reverb and all
    std::fill(send_.begin(), send_.begin() + n, 0.0f);
    std::fill(mix_.begin(), mix_.begin() + 2 * n, 0.0f);
    float sendGain = 0;
    for (auto& t : tracks_) {
      std::fill(dry_.begin(), dry_.begin() + 2 * n, 0.0f);
      t->render(dry_.data(), send_.data(), n);
      float g = t->gain;
      for (int s = 0; s < n; ++s) {
        g = t->leaving ? std::max(0.0f, g - t->step) : std::min(1.0f, g + t->step);
        // Equal power: the two songs of a cross-fade keep the level between them.
        const float w = std::sin(g * kPi / 2);
        mix_[2 * s] += dry_[2 * s] * w;
        mix_[2 * s + 1] += dry_[2 * s + 1] * w;
      }
      t->gain = g;
      sendGain = std::max(sendGain, std::sin(g * kPi / 2));
    }
    // The reverb hears the songs as they fade; a leaving song's tail dies away in it.
    for (int s = 0; s < n; ++s) send_[size_t(s)] *= sendGain;
    reverb_->process(send_.data(), mix_.data(), n);
    float pg = pauseGain_;
    for (int s = 0; s < n; ++s) {
      pg = paused_ ? std::max(0.0f, pg - outStep) : std::min(1.0f, pg + inStep);
      out[2 * s] += mix_[2 * s] * pg;
      out[2 * s + 1] += mix_[2 * s + 1] * pg;
    }
    pauseGain_ = pg;
    std::erase_if(tracks_, [](const std::unique_ptr<Track>& t) { return t->leaving && t->gain <= 0; });
    out += 2 * n;
    frames -= n;
  }
}

}  // namespace eg
