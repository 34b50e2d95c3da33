// Audio sources, the music and the device. Without a device every source keeps its state, so
// headless runs and tests see the same plays, loops and stops as a desktop run; with a capture
// a headless run mixes too, a frame's samples at the end of each frame.
#include "platform/audio/audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/ads/ads.h"
#include "platform/assets/assets.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/audio/mixer.h"
#include "platform/audio/music_player.h"
#include "platform/audio/song.h"
#include "platform/audio/sound_synth.h"
#include "platform/render/camera.h"
#include "platform/services/loop.h"

namespace eg {

namespace {
constexpr float kThemeFade = 0.5f;      // seconds of cross-fade between scenes' themes
constexpr float kPanWidth = 0.6f;       // the screen's edge is this far to a side: placed, never hard in one ear
constexpr int kDeviceFrames = 1024;
constexpr uint64_t kVariationSeed = 0xA11D10;   // the sounds' own draws, apart from the game's
}  // namespace

struct Audio::Impl {
  Mixer mixer;
  MusicLibrary library;
  WavWriter capture;
  std::vector<int16_t> pending;   // a device's samples waiting for the file
  std::vector<int16_t> frame;     // a headless frame's samples
  double carry = 0;               // fractions of a sample between headless frames
  double mixSeconds = 0;
  SDL_AudioDeviceID device = 0;
  bool captureFailed = false;

  explicit Impl(std::filesystem::path music) : library(std::move(music)) {}

  // Game-thread changes to the mix wait for the callback to be outside it.
  struct Lock {
    SDL_AudioDeviceID dev;
    explicit Lock(SDL_AudioDeviceID d) : dev(d) { if (dev) SDL_LockAudioDevice(dev); }
    ~Lock() { if (dev) SDL_UnlockAudioDevice(dev); }
  };
  Lock lock() const { return Lock(device); }

  void mix(int16_t* out, int frames) {
    const auto t0 = std::chrono::steady_clock::now();
    mixer.render(out, frames);
    mixSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

  static void callback(void* user, Uint8* stream, int len) {
    auto* d = static_cast<Impl*>(user);
    const int frames = len / 4;
    auto* out = reinterpret_cast<int16_t*>(stream);
    d->mix(out, frames);
    if (d->capture.isOpen()) d->pending.insert(d->pending.end(), out, out + 2 * frames);
  }
};

Audio::Audio(Game& game, bool withDevice)
    : game_(game),
      random_(std::make_unique<Random>(game.config().seed ? std::optional<uint64_t>(*game.config().seed ^ kVariationSeed)
                                                          : std::nullopt)),
      impl_(std::make_unique<Impl>(game.assets().root() / "music")) {
  if (!withDevice) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logWarning(std::string("no audio device, playing silently: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = &Impl::callback;
  want.userdata = impl_.get();
  SDL_AudioSpec have{};
  // The format is ours: SDL converts for a device that wants another.
  const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev == 0) {
    logWarning(std::string("no audio device, playing silently: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  impl_->device = dev;
  device_ = dev;
  SDL_PauseAudioDevice(dev, 0);
}

Audio::~Audio() {
  stopCapture();
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::setMasterVolume(float v) {
  master_ = std::clamp(v, 0.0f, 1.0f);
  auto lock = impl_->lock();
  impl_->mixer.setMaster(master_);
}

void Audio::setMusicVolume(float v) {
  music_ = std::clamp(v, 0.0f, 1.0f);
  auto lock = impl_->lock();
  impl_->mixer.setMusicVolume(music_);
}

void Audio::setEffectsVolume(float v) {
  effects_ = std::clamp(v, 0.0f, 1.0f);
  auto lock = impl_->lock();
  impl_->mixer.setEffectsVolume(effects_);
}

void Audio::pauseAll(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  const double t = game_.time().unscaledTime();
  if (paused) pausedAt_ = t;
  else pausedTotal_ += t - pausedAt_;
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

double Audio::now() const { return (paused_ ? pausedAt_ : game_.time().unscaledTime()) - pausedTotal_; }

bool Audio::mixing() const { return device_ != 0 || impl_->capture.isOpen(); }

float Audio::panOf(const AudioSource& s) const {
  const Camera* cam = game_.hasScene() ? game_.scene().mainCamera() : nullptr;
  if (!cam) return 0;
  const float half = cam->orthographicSize * std::max(0.1f, cam->aspect());
  const float x = (s.object().position().x - cam->center().x) / half;
  return std::clamp(x, -1.0f, 1.0f) * kPanWidth;
}

void Audio::start(AudioSource& s) {
  sources_.push_back(&s);
  if (!mixing()) return;
  Mixer::Start st;
  st.clip = s.clip;
  st.volume = s.volume * s.variation_;
  st.pan = panOf(s);
  st.rate = s.rate_;
  st.loop = s.loop;
  st.held = s.held_;
  auto lock = impl_->lock();
  s.voice_ = impl_->mixer.play(st);
}

void Audio::stop(AudioSource& s) {
  std::erase(sources_, &s);
  if (!s.voice_) return;
  auto lock = impl_->lock();
  impl_->mixer.stop(s.voice_);
  s.voice_ = 0;
}

void Audio::update(bool timeFrozen) {
  // A loop let go (its source's loop flag cleared) ends with its clip; ended sounds leave the
  // list here; stopped ones left it when stopped.
  {
    auto lock = impl_->lock();
    for (AudioSource* s : sources_)
      if (s->voice_) impl_->mixer.setLoop(s->voice_, s->loop);
  }
  std::erase_if(sources_, [](const AudioSource* s) {
    if (s->isPlaying()) return false;
    const_cast<AudioSource*>(s)->voice_ = 0;
    return true;
  });
  const bool refreeze = timeFrozen != frozen_;
  frozen_ = timeFrozen;
  // The advertising video holds the music as its window does.
  const bool musicPaused = pauseAsked_ || game_.ads().awaitingShow();
  pauseAsked_ = false;
  {
    auto lock = impl_->lock();
    for (AudioSource* s : sources_) {
      if (refreeze && s->loop) {
        s->held_ = timeFrozen;
        if (s->voice_) impl_->mixer.hold(s->voice_, timeFrozen);
      }
      // Looped sounds follow their objects across the screen.
      if (s->loop && s->voice_) impl_->mixer.setPan(s->voice_, panOf(*s));
    }
    if (musicPaused != musicPaused_) impl_->mixer.music().setPaused(musicPaused);
  }
  musicPaused_ = musicPaused;
  if (!device_ && impl_->capture.isOpen()) renderFrame(game_.time().unscaledFrameTime());
  if (device_ && impl_->capture.isOpen()) {
    std::vector<int16_t> got;
    {
      auto lock = impl_->lock();
      got.swap(impl_->pending);
    }
    impl_->capture.write(got.data(), got.size() / 2);
  }
}

void Audio::renderFrame(float unscaledDt) {
  if (paused_) return;
  impl_->carry += double(unscaledDt) * kSampleRate;
  const int frames = int(impl_->carry);
  impl_->carry -= frames;
  if (frames <= 0) return;
  impl_->frame.resize(size_t(frames) * 2);
  impl_->mix(impl_->frame.data(), frames);
  impl_->capture.write(impl_->frame.data(), size_t(frames));
}

// --- music ---

MusicLibrary& Audio::musicLibrary() { return impl_->library; }

void Audio::sceneStarted(const std::string& scene) { playTheme(impl_->library.themeOf(scene)); }

bool Audio::playCue(const std::string& cue) {
  const std::string theme = impl_->library.themeOfCue(cue);
  if (theme.empty()) {
    logError("music: no theme for the cue \"" + cue + "\" in music/themes.json");
    return false;
  }
  return playTheme(theme);
}

bool Audio::playTheme(const std::string& theme) {
  if (theme == theme_) return true;
  const Song* song = theme.empty() ? nullptr : impl_->library.song(theme);
  theme_ = song ? theme : std::string();
  auto lock = impl_->lock();
  impl_->mixer.music().play(song, kThemeFade);
  return song || theme.empty();
}

// --- capture ---

bool Audio::startCapture(const std::filesystem::path& file) {
  stopCapture();
  auto lock = impl_->lock();
  impl_->pending.clear();
  impl_->carry = 0;
  return impl_->capture.open(file);
}

bool Audio::stopCapture() {
  if (!impl_->capture.isOpen()) return true;
  std::vector<int16_t> got;
  {
    auto lock = impl_->lock();
    got.swap(impl_->pending);
  }
  impl_->capture.write(got.data(), got.size() / 2);
  auto lock = impl_->lock();
  return impl_->capture.close();
}

bool Audio::capturing() const { return impl_->capture.isOpen(); }

const std::string& Audio::captureError() const { return impl_->capture.error(); }

double Audio::mixSeconds() const { return impl_->mixSeconds; }

int Audio::voiceCount() const {
  auto lock = impl_->lock();
  return impl_->mixer.voiceCount();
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
  stop();
  ++playCount_;
  if (!clip) return;
  // A repeated sound differs a little each time: pitch and level from the sounds' own draws.
  rate_ = clip->pitchVariation > 0 ? 1 + audio.random().range(-clip->pitchVariation, clip->pitchVariation) : 1.0f;
  variation_ = clip->volumeVariation > 0 ? 1 - audio.random().range(0.0f, clip->volumeVariation) : 1.0f;
  startedAt_ = audio.now();
  held_ = loop && audio.frozen_;
  audio.start(*this);
}

void AudioSource::stop() {
  if (startedAt_ >= 0 || voice_) game().audio().stop(*this);
  startedAt_ = -1;
  held_ = false;
}

bool AudioSource::isPlaying() const {
  if (startedAt_ < 0 || !clip) return false;
  return loop || game().audio().now() - startedAt_ < double(clip->duration) / double(rate_);
}

void AudioSource::setVolume(float v) {
  volume = v;
  if (!voice_) return;
  Audio& audio = game().audio();
  auto lock = audio.impl_->lock();
  audio.impl_->mixer.setVolume(voice_, volume * variation_);
}

float AudioSource::pan() const { return game().audio().panOf(*this); }

}  // namespace eg
