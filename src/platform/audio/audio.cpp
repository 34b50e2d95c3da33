// Audio sources and the mixer. Without a device every source keeps its state, so headless runs
// and tests see the same plays, loops and stops as a desktop run.
#include "platform/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/audio/sound_synth.h"

namespace eg {

namespace {
constexpr int kChannels = 32;
int mixLevel(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

struct Audio::Impl {
  std::vector<uint32_t> owners = std::vector<uint32_t>(kChannels, 0);   // source serial per channel
  std::vector<AudioSource*> voices = [] { std::vector<AudioSource*> v; v.reserve(64); return v; }();
  float gain = 1;
  bool frozen = false;
  uint32_t nextSerial = 1;
  bool paused = false;
  double pausedAt = 0, pausedTotal = 0;
};

SoundClip::~SoundClip() {
  if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
}

void makeMixerChunk(SoundClip& clip) {
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels) || clip.samples.empty()) return;
  SDL_AudioCVT cvt;
  const int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, kSampleRate, format, Uint8(channels), freq);
  if (need < 0) return;
  const Uint32 bytes = Uint32(clip.samples.size() * sizeof(int16_t));
  Mix_Chunk* chunk = nullptr;
  if (need == 0) {
    chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()), bytes);
  } else {
    clip.deviceData.resize(size_t(bytes) * size_t(cvt.len_mult));
    std::memcpy(clip.deviceData.data(), clip.samples.data(), bytes);
    cvt.buf = clip.deviceData.data();
    cvt.len = int(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) { clip.deviceData.clear(); return; }
    clip.deviceData.resize(size_t(cvt.len_cvt));
    chunk = Mix_QuickLoad_RAW(clip.deviceData.data(), Uint32(clip.deviceData.size()));
  }
  clip.chunk = chunk;
}

Audio::Audio(Game& game, bool withDevice) : game_(game), impl_(std::make_unique<Impl>()) {
  if (!withDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarning(std::string("no audio device, playing silently: ") + SDL_GetError());
    return;
  }
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    logWarning(std::string("no audio device, playing silently: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kChannels);
  device_ = true;
}

Audio::~Audio() {
  if (!device_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::setMasterVolume(float v) {
  master_ = std::clamp(v, 0.0f, 1.0f);
  if (!device_) return;
  Mix_MasterVolume(mixLevel(master_));
  Mix_VolumeMusic(mixLevel(master_));
}

void Audio::setMusicVolume(float v) { music_ = std::clamp(v, 0.0f, 1.0f); }

void Audio::setEffectsVolume(float v) {
  effects_ = std::clamp(v, 0.0f, 1.0f);
  for (AudioSource* s : impl_->voices) s->applyVolume(impl_->gain);
}

void Audio::pauseAll(bool paused) {
  Impl& d = *impl_;
  if (paused == d.paused) return;
  d.paused = paused;
  const double t = game_.time().unscaledTime();
  if (paused) d.pausedAt = t;
  else d.pausedTotal += t - d.pausedAt;
  if (!device_) return;
  if (paused) { Mix_Pause(-1); Mix_PauseMusic(); }
  else { Mix_Resume(-1); Mix_ResumeMusic(); }
}

bool Audio::paused() const { return impl_->paused; }

float Audio::mixLoad() const {
  float load = 0;
  for (const AudioSource* v : impl_->voices) load += v->clip->peak * std::clamp(v->volume, 0.0f, 1.0f);
  return load;
}

float Audio::mixGain() const { return impl_->gain; }

void Audio::update(bool timeFrozen) {
  Impl& d = *impl_;
  // Ended one-shot sounds leave the mix here; stopped ones left it when stopped.
  std::erase_if(d.voices, [](const AudioSource* v) { return !v->isPlaying(); });
  const float load = mixLoad();
  const float gain = load > kCeiling ? kCeiling / load : 1.0f;
  const bool regain = gain != d.gain;
  d.gain = gain;
  const bool refreeze = timeFrozen != d.frozen;
  d.frozen = timeFrozen;
  for (AudioSource* v : d.voices) {
    if (regain) v->applyVolume(gain);
    if (refreeze && v->loop) {
      v->held_ = timeFrozen;
      if (v->channel_ >= 0 && d.owners[size_t(v->channel_)] == v->serial_ && !d.paused) {
        if (timeFrozen) Mix_Pause(v->channel_);
        else Mix_Resume(v->channel_);
      }
    }
  }
}

double Audio::now() const {
  return (impl_->paused ? impl_->pausedAt : game_.time().unscaledTime()) - impl_->pausedTotal;
}

// --- AudioSource ---

void AudioSource::describe(Fields& f) {
  f("clip", clip)("volume", volume)("loop", loop)("playOnCreate", playOnCreate);
}

void AudioSource::onActivate() {
  if (playOnCreate && !autoPlayed_) {
    autoPlayed_ = true;
    play();
  }
}

void AudioSource::onDeactivate() { stop(); }
void AudioSource::onDestroy() { stop(); }

void AudioSource::play() {
  Audio& audio = game().audio();
  Audio::Impl& d = audio.impl();
  stop();
  ++playCount_;
  if (!clip) return;
  startedAt_ = audio.now();
  // Into the mix at once, so a burst of shots in one frame is balanced before it is heard.
  d.voices.push_back(this);
  held_ = loop && d.frozen;
  const float load = audio.mixLoad();
  const float gain = load > Audio::kCeiling ? Audio::kCeiling / load : 1.0f;
  if (gain != d.gain) {
    d.gain = gain;
    for (AudioSource* v : d.voices)
      if (v != this) v->applyVolume(gain);
  }
  if (!audio.hasDevice() || !clip->chunk) return;
  if (!serial_) serial_ = d.nextSerial++;
  channel_ = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip->chunk), loop ? -1 : 0);
  if (channel_ < 0 || channel_ >= int(d.owners.size())) { channel_ = -1; return; }
  d.owners[size_t(channel_)] = serial_;
  Mix_Volume(channel_, mixLevel(volume * d.gain * audio.effectsVolume()));
  if (audio.paused() || held_) Mix_Pause(channel_);
}

void AudioSource::applyVolume(float gain) {
  Audio& audio = game().audio();
  if (channel_ >= 0 && audio.impl().owners[size_t(channel_)] == serial_) Mix_Volume(channel_, mixLevel(volume * gain * audio.effectsVolume()));
}

void AudioSource::stop() {
  if (startedAt_ >= 0) std::erase(game().audio().impl().voices, this);
  startedAt_ = -1;
  held_ = false;
  if (channel_ < 0) return;
  Audio::Impl& d = game().audio().impl();
  // A channel that finished may since serve another source: stop only our own sound.
  if (d.owners[size_t(channel_)] == serial_) {
    Mix_HaltChannel(channel_);
    d.owners[size_t(channel_)] = 0;
  }
  channel_ = -1;
}

bool AudioSource::isPlaying() const {
  if (startedAt_ < 0 || !clip) return false;
  return loop || game().audio().now() - startedAt_ < double(clip->duration);
}

void AudioSource::setVolume(float v) {
  volume = v;
  applyVolume(game().audio().mixGain());
}

}  // namespace eg
