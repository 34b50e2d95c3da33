#pragma once
// The mix, sample by sample: effect voices placed in stereo, the music under them (ducked while a
// loud effect or speech plays), the volumes, and a limiter that keeps every sample under the
// ceiling. No device here: the audio service runs it from the device's callback or, for a capture
// of a headless run, frame by frame; the same calls give the same samples.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace eg {

class SoundClip;
class MusicPlayer;

class Mixer {
 public:
  static constexpr int kMaxVoices = 48;
  // The limiter works below the ceiling so that peaks between samples stay under -1 dBTP too;
  // a last guard holds every sample under 0.9 whatever comes.
  static constexpr float kLimit = 0.8f;
  static constexpr float kGuard = 0.89f;

  struct Start {
    const SoundClip* clip = nullptr;
    float volume = 1;
    float pan = 0;     // -1 left .. 1 right
    float rate = 1;    // playback speed, the pitch with it
    bool loop = false;
    bool held = false; // a looped sound waits while the game is frozen
  };

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // The voice's id, never 0; when every voice is busy the oldest one-shot makes room.
  uint32_t play(const Start& s);
  // Stopped voices fade out over a few milliseconds rather than click.
  void stop(uint32_t id);
  void stopAll();
  void setVolume(uint32_t id, float volume);
  void setPan(uint32_t id, float pan);
  void hold(uint32_t id, bool held);
  // A loop let go plays to the end of its clip and ends there.
  void setLoop(uint32_t id, bool loop);
  bool playing(uint32_t id) const;
  int voiceCount() const;

  void setMaster(float v) { master_ = v; }
  void setMusicVolume(float v) { musicVolume_ = v; }
  void setEffectsVolume(float v) { effectsVolume_ = v; }
  MusicPlayer& music() { return *music_; }

  // Interleaved stereo floats, left then right.
  void render(float* out, int frames);
  void render(int16_t* out, int frames);

 private:
  struct Voice {
    const SoundClip* clip = nullptr;
    uint32_t id = 0;
    double pos = 0;
    float rate = 1;
    float volume = 1, pan = 0;
    float gainL = 0, gainR = 0;   // where the last block ended
    bool loop = false, held = false, duck = false, fresh = true, stopping = false;
  };
  static void panGains(float volume, float pan, float& l, float& r);
  void mixVoice(Voice& v, float* out, int frames);
  void limit(float* buf, int frames);

  std::array<Voice, kMaxVoices> voices_{};
  uint32_t nextId_ = 1;
  float master_ = 1, musicVolume_ = 1, effectsVolume_ = 1;
  float masterNow_ = 1, musicNow_ = 1, effectsNow_ = 1;
  float duck_ = 1;
  bool started_ = false;
  std::unique_ptr<MusicPlayer> music_;
  std::vector<float> fx_, mus_;
  // Limiter: a short look-ahead, so the gain is already down when a peak comes out.
  static constexpr int kLookAhead = 64;
  std::array<float, 2 * kLookAhead> delay_{};
  std::array<float, kLookAhead + 1> need_{};   // gain each sample in the window asks for
  int delayAt_ = 0;
  float limitGain_ = 1;
  std::array<float, 2> dcIn_{}, dcOut_{};   // the DC blocker's last samples
};

}  // namespace eg
