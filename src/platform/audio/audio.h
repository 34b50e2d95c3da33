#pragma once
// Audio sources, the music, the volumes and the mix. Sound effects are clips synthesised at load
// from parameter sets; music is note data played by a small synthesiser (music_player.h). The
// mix is the engine's own (mixer.h): the device's callback runs it on the desktop and the web,
// and a capture (--audio-out) writes it to a file, frame by frame in a headless run.
// Headless runs keep every source's state without a device.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace eg {

class Game;
class Random;
class MusicLibrary;

// A synthesised clip: parameters from assets/sounds/, samples made at load.
class SoundClip {
 public:
  std::string name;
  float duration = 0;          // seconds
  std::vector<int16_t> samples;  // mono, 44.1 kHz
  float peak = 1;              // largest sample, as a fraction of full scale
  float pitchVariation = 0, volumeVariation = 0;   // each play differs by up to these fractions
  bool ducksMusic = false;     // the music steps back while it plays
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
  // The sound is placed left or right by where its object is on the screen.
  void play();
  void stop();
  bool isPlaying() const;
  // A looped sound holds while time is frozen (pause, guide and advertising windows).
  bool isHeld() const { return held_; }
  int playCount() const { return playCount_; }   // plays started; for tests
  void setVolume(float v);                       // also changes a sound already playing
  float pan() const;                             // -1 left .. 1 right, from the object's place

 private:
  friend class Audio;
  int playCount_ = 0;
  uint32_t voice_ = 0;      // the mixer's voice, 0 when nothing is mixed
  bool held_ = false;
  double startedAt_ = -1;
  float rate_ = 1, variation_ = 1;   // this play's pitch and level
  bool autoPlayed_ = false;
};

class Audio {
 public:
  Audio(Game& game, bool withDevice);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  void setMasterVolume(float v);   // 0..1; the sound switch mutes with 0
  float masterVolume() const { return master_; }
  // The player's own levels, 0..1, under the master volume: music and effects apart.
  void setMusicVolume(float v);
  void setEffectsVolume(float v);
  float musicVolume() const { return music_; }
  float effectsVolume() const { return effects_; }
  void pauseAll(bool paused);      // window minimised, app in background
  bool paused() const { return paused_; }
  // Once a frame: looped sounds hold while time is frozen and go on with it; the music pauses
  // or goes on; a headless capture takes the frame's samples.
  void update(bool timeFrozen);
  // No sample of the mix reaches this fraction of full scale: a limiter holds it.
  static constexpr float kCeiling = 0.9f;

  // --- music ---
  // A new scene: its theme (assets/music/themes.json) cross-fades in; the same theme plays on.
  void sceneStarted(const std::string& scene);
  // Cross-fades to a theme by name ("" fades the music out). False when it cannot play (logged).
  bool playTheme(const std::string& theme);
  // A script's moment with a theme of its own (the closing movie): "cues" in themes.json.
  bool playCue(const std::string& cue);
  const std::string& theme() const { return theme_; }
  // The game's pause and the advertising window hold the music: each frame they last, they ask.
  void pauseMusicThisFrame() { pauseAsked_ = true; }
  bool musicPaused() const { return musicPaused_; }
  MusicLibrary& musicLibrary();

  // --- capture of the mix ---
  // Writes the mix from now on to a 16-bit stereo 44.1 kHz WAV file; false when it cannot open.
  bool startCapture(const std::filesystem::path& file);
  // Completes the file; false when any write failed.
  bool stopCapture();
  bool capturing() const;
  const std::string& captureError() const;   // "FILE: what went wrong"

  bool hasDevice() const { return device_ != 0; }
  // Unscaled run time that stands still while paused; sources measure their clips against it.
  double now() const;
  Random& random() { return *random_; }
  double mixSeconds() const;     // time spent mixing so far (benchmarks)
  int voiceCount() const;        // effect voices in the mix now
  struct Impl;

 private:
  friend class AudioSource;
  void start(AudioSource& s);
  void stop(AudioSource& s);
  bool mixing() const;           // a device or a capture hears the sources
  float panOf(const AudioSource& s) const;
  void renderFrame(float unscaledDt);

  Game& game_;
  float master_ = 1, music_ = 1, effects_ = 1;
  uint32_t device_ = 0;
  bool paused_ = false, frozen_ = false;
  bool pauseAsked_ = false, musicPaused_ = false;
  double pausedAt_ = 0, pausedTotal_ = 0;
  std::string theme_;
  std::vector<AudioSource*> sources_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace eg
