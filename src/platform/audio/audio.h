#pragma once
// Audio sources, the master volume, and clips synthesised at load from parameter sets.
// Headless runs keep every source's state without a device.
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace eg {

class Game;

// A synthesised clip: parameters from assets/sounds/, samples made at load.
class SoundClip {
 public:
  SoundClip() = default;
  ~SoundClip();
  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;

  std::string name;
  float duration = 0;          // seconds
  std::vector<int16_t> samples;  // mono, 44.1 kHz
  float peak = 1;              // largest sample, as a fraction of full scale
  void* chunk = nullptr;       // the mixer's chunk when a device is open
  std::vector<uint8_t> deviceData;   // samples converted to the device's format, when it differs
};

class AudioSource : public Component {
 public:
  const SoundClip* clip = nullptr;
  float volume = 1;
  bool loop = false;
  bool playOnCreate = false;
  void describe(Fields& f) override;
  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;

  // Playing again restarts the clip. Without a device the state is kept all the same: a clip
  // plays for its duration (audio time: unscaled, stopped while paused), a looping one until stopped.
  void play();
  void stop();
  bool isPlaying() const;
  // A looped sound holds while time is frozen (pause, guide and advertising windows).
  bool isHeld() const { return held_; }
  int playCount() const { return playCount_; }   // plays started; for tests
  void setVolume(float v);                       // also changes a sound already playing

 private:
  friend class Audio;
  void applyVolume(float gain);
  int playCount_ = 0;
  int channel_ = -1;
  bool held_ = false;
  double startedAt_ = -1;
  bool autoPlayed_ = false;
  uint32_t serial_ = 0;   // owner tag of the mixer channel, so a reused channel is never stopped
};

class Audio {
 public:
  Audio(Game& game, bool withDevice);
  ~Audio();
  void setMasterVolume(float v);   // 0..1
  float masterVolume() const { return master_; }
  // The player's own levels, 0..1, under the master volume: music and effects apart.
  void setMusicVolume(float v);
  void setEffectsVolume(float v);
  float musicVolume() const { return music_; }
  float effectsVolume() const { return effects_; }
  void pauseAll(bool paused);      // window minimised, app in background
  // Once a frame: looped sounds hold while time is frozen and go on with it.
  void update(bool timeFrozen);
  // The mix never reaches full scale: when the loudest moments of the sounds playing together
  // (each clip's peak times its volume) add up to more than the ceiling, every voice is turned
  // down by the same factor; it comes back as they end.
  static constexpr float kCeiling = 0.9f;
  float mixGain() const;           // the factor now, 0..1
  float mixLoad() const;           // the sum of the peaks playing now, before the factor
  bool hasDevice() const { return device_; }
  bool paused() const;
  // Unscaled run time that stands still while paused; sources measure their clips against it.
  double now() const;
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  Game& game_;
  float master_ = 1;
  float music_ = 1, effects_ = 1;
  bool device_ = false;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eg
