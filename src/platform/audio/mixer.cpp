#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/audio.h"
#include "platform/audio/music_player.h"
#include "platform/audio/sound_synth.h"

namespace eg {

namespace {
// Levels chosen so that a fight at the default volumes sits near -18 LUFS: effects a little
// under their clips' own level, the music under the effects.
constexpr float kEffectsLevel = 0.78f;
constexpr float kMusicLevel = 0.62f;
constexpr float kDuckedMusic = 0.5f;       // -6 dB under loud effects and speech
constexpr float kDuckAttack = 0.02f;       // seconds
constexpr float kDuckRelease = 0.35f;
constexpr float kLimiterRelease = 0.12f;   // seconds for the gain to come most of the way back
constexpr int kBlock = 256;
constexpr float kDcPole = 0.997f;          // a high-pass near 20 Hz

// One-pole step toward a target for a time constant in seconds.
float smoothing(float seconds) { return 1.0f - std::exp(-1.0f / (seconds * float(kSampleRate))); }

// The player's volume feels even on a square law: half way is a quarter of the level.
float perceived(float v) { return v * v; }
}  // namespace

Mixer::Mixer() : music_(std::make_unique<MusicPlayer>()), fx_(2 * kBlock), mus_(2 * kBlock) {
  need_.fill(1.0f);
}

Mixer::~Mixer() = default;

void Mixer::panGains(float volume, float pan, float& l, float& r) {
  // Equal power: a sound moving across keeps its loudness; the middle gets both at -3 dB.
  const float a = (std::clamp(pan, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
  l = volume * std::cos(a) * std::numbers::sqrt2_v<float>;
  r = volume * std::sin(a) * std::numbers::sqrt2_v<float>;
  // The middle stays at the clip's own level; the sides lean over without passing it by far.
  l = std::min(l, volume * 1.2f);
  r = std::min(r, volume * 1.2f);
}

uint32_t Mixer::play(const Start& s) {
  if (!s.clip || s.clip->samples.empty()) return 0;
  Voice* slot = nullptr;
  for (Voice& v : voices_)
    if (!v.clip) { slot = &v; break; }
  if (!slot) {
    // The oldest one-shot gives way; loops keep going.
    for (Voice& v : voices_)
      if (!v.loop && (!slot || v.id < slot->id)) slot = &v;
    if (!slot) return 0;
  }
  *slot = Voice{};
  slot->clip = s.clip;
  slot->id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;
  slot->rate = std::clamp(s.rate, 0.25f, 4.0f);
  slot->volume = s.volume;
  slot->pan = s.pan;
  slot->loop = s.loop;
  slot->held = s.held;
  slot->duck = s.clip->ducksMusic;
  return slot->id;
}

void Mixer::stop(uint32_t id) {
  for (Voice& v : voices_)
    if (v.id == id && v.clip) {
      // Held or never heard: nothing to fade.
      if (v.held || v.fresh) v.clip = nullptr;
      else v.stopping = true;
    }
}

void Mixer::setLoop(uint32_t id, bool loop) {
  for (Voice& v : voices_)
    if (v.id == id && v.clip) v.loop = loop;
}

void Mixer::stopAll() {
  for (Voice& v : voices_) v.clip = nullptr;
}

void Mixer::setVolume(uint32_t id, float volume) {
  for (Voice& v : voices_)
    if (v.id == id && v.clip) v.volume = volume;
}

void Mixer::setPan(uint32_t id, float pan) {
  for (Voice& v : voices_)
    if (v.id == id && v.clip) v.pan = pan;
}

void Mixer::hold(uint32_t id, bool held) {
  for (Voice& v : voices_)
    if (v.id == id && v.clip) v.held = held;
}

bool Mixer::playing(uint32_t id) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id && v.clip && !v.stopping; });
}

int Mixer::voiceCount() const {
  return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip && !v.stopping; }));
}

void Mixer::mixVoice(Voice& v, float* out, int frames) {
  const std::vector<int16_t>& s = v.clip->samples;
  const double n = double(s.size());
  float l = 0, r = 0;
  panGains(v.stopping ? 0.0f : v.volume, v.pan, l, r);
  if (v.fresh) { v.gainL = l; v.gainR = r; v.fresh = false; }
  // Volume and place glide over the block: no step, no click.
  const float dl = (l - v.gainL) / float(frames), dr = (r - v.gainR) / float(frames);
  float gl = v.gainL, gr = v.gainR;
  constexpr float kScale = 1.0f / 32768.0f;
  const double rate = v.rate;
  double pos = v.pos;
  for (int i = 0; i < frames; ++i) {
    if (pos >= n) {
      if (!v.loop) { v.clip = nullptr; break; }
      pos -= n;
    }
    const size_t i0 = size_t(pos);
    const size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (v.loop ? 0 : i0);
    const float frac = float(pos - double(i0));
    const float x = (float(s[i0]) + (float(s[i1]) - float(s[i0])) * frac) * kScale;
    gl += dl;
    gr += dr;
    out[2 * i] += x * gl;
    out[2 * i + 1] += x * gr;
    pos += rate;
  }
  v.pos = pos;
  v.gainL = l;
  v.gainR = r;
  if (v.stopping) v.clip = nullptr;   // faded out over this block
}

void Mixer::limit(float* buf, int frames) {
  const float release = smoothing(kLimiterRelease);
  // Each gain step down is spread over the look-ahead, reaching the peak's need before it leaves.
  const float attack = 1.0f - std::exp(-5.0f / float(kLookAhead));
  for (int i = 0; i < frames; ++i) {
    const float inL = buf[2 * i], inR = buf[2 * i + 1];
    const float peak = std::max(std::fabs(inL), std::fabs(inR));
    need_[size_t(delayAt_ % int(need_.size()))] = peak > kLimit ? kLimit / peak : 1.0f;
    float want = 1.0f;
    for (float g : need_) want = std::min(want, g);
    limitGain_ += (want < limitGain_ ? attack : release) * (want - limitGain_);
    const size_t d = size_t(delayAt_ % kLookAhead);
    const float outL = delay_[2 * d], outR = delay_[2 * d + 1];
    delay_[2 * d] = inL;
    delay_[2 * d + 1] = inR;
    ++delayAt_;
    if (delayAt_ >= kLookAhead * int(need_.size())) delayAt_ = 0;
    buf[2 * i] = std::clamp(outL * limitGain_, -kGuard, kGuard);
    buf[2 * i + 1] = std::clamp(outR * limitGain_, -kGuard, kGuard);
  }
}

void Mixer::render(float* out, int frames) {
  const float duckAttack = smoothing(kDuckAttack), duckRelease = smoothing(kDuckRelease);
  const float level = smoothing(0.01f);
  if (!started_) {
    // The levels set before the first sample are where the mix starts, not where it glides to.
    started_ = true;
    masterNow_ = master_;
    musicNow_ = perceived(musicVolume_) * kMusicLevel;
    effectsNow_ = perceived(effectsVolume_) * kEffectsLevel;
  }
  while (frames > 0) {
    const int n = std::min(frames, kBlock);
    std::fill(fx_.begin(), fx_.begin() + 2 * n, 0.0f);
    std::fill(mus_.begin(), mus_.begin() + 2 * n, 0.0f);
    bool ducking = false;
    for (Voice& v : voices_) {
      if (!v.clip || v.held) continue;
      ducking |= v.duck && effectsVolume_ > 0;   // an effect nobody hears leaves the music be
      mixVoice(v, fx_.data(), n);
    }
    music_->render(mus_.data(), n);
    const float duckTo = ducking ? kDuckedMusic : 1.0f;
    const float masterTo = master_, musicTo = perceived(musicVolume_) * kMusicLevel,
                fxTo = perceived(effectsVolume_) * kEffectsLevel;
    for (int i = 0; i < n; ++i) {
      duck_ += (duckTo < duck_ ? duckAttack : duckRelease) * (duckTo - duck_);
      masterNow_ += level * (masterTo - masterNow_);
      musicNow_ += level * (musicTo - musicNow_);
      effectsNow_ += level * (fxTo - effectsNow_);
      const float m = musicNow_ * duck_;
      for (int c = 0; c < 2; ++c) {
        // Pulse waves carry a steady offset; it would only eat headroom, so it goes here.
        const float x = (fx_[2 * i + c] * effectsNow_ + mus_[2 * i + c] * m) * masterNow_;
        float y = x - dcIn_[size_t(c)] + kDcPole * dcOut_[size_t(c)];
        if (std::fabs(y) < 1e-12f) y = 0;   // a tail that died away, before it turns denormal
        dcOut_[size_t(c)] = y;
        dcIn_[size_t(c)] = x;
        out[2 * i + c] = dcOut_[size_t(c)];
      }
    }
    limit(out, n);
    out += 2 * n;
    frames -= n;
  }
}

void Mixer::render(int16_t* out, int frames) {
  float buf[2 * kBlock];
  while (frames > 0) {
    const int n = std::min(frames, kBlock);
    render(buf, n);
    for (int i = 0; i < 2 * n; ++i) out[i] = int16_t(std::lround(buf[i] * 32767.0f));
    out += 2 * n;
    frames -= n;
  }
}

}  // namespace eg
