#pragma once
// Audio sources, the master volume, and clips synthesised at load from parameter sets.
// Headless runs keep every source's state without a device.
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/behaviour.h"

namespace eg {

class Game;

// A synthesised clip: parameters from assets/sounds/, samples made at load.
class SoundClip {
 public:
  std::string name;
  float duration = 0;          // seconds
  std::vector<int16_t> samples;  // mono, 44.1 kHz
  void* chunk = nullptr;       // the mixer's chunk when a device is open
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

  void play();
  void stop();
  bool isPlaying() const;
  int playCount() const { return playCount_; }   // plays started; for tests

 private:
  int playCount_ = 0;
  int channel_ = -1;
  double startedAt_ = -1;
};

class Audio {
 public:
  Audio(Game& game, bool withDevice);
  ~Audio();
  void setMasterVolume(float v);   // 0..1
  float masterVolume() const { return master_; }
  void pauseAll(bool paused);      // window minimised, app in background
  bool hasDevice() const { return device_; }
  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  Game& game_;
  float master_ = 1;
  bool device_ = false;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eg
