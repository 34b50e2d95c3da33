#pragma once
// The music player: plays compiled songs (song.h) on a small synthesiser — oscillators without
// aliasing, a resonant filter with its own envelope, amplitude envelopes — and a reverb the
// instruments share. It cross-fades from one song to the next, pauses softly and loops a song
// sample-exactly, so the seam is never heard. Deterministic: the same calls give the same samples.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace eg {

struct Song;

class MusicPlayer {
 public:
  MusicPlayer();
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Cross-fades to the song over `fade` seconds (null: fades out). The song already playing goes on.
  void play(const Song* song, float fade);
  // Paused music fades out within a few hundredths of a second and waits where it was.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  const Song* song() const;
  uint32_t position() const;   // samples into the current song

  // Adds interleaved stereo samples.
  void render(float* out, int frames);

  struct Track;
  class Reverb;

 private:
  std::vector<std::unique_ptr<Track>> tracks_;
  std::unique_ptr<Reverb> reverb_;
  std::vector<float> send_, dry_, mix_;
  bool paused_ = false;
  float pauseGain_ = 1;
};

}  // namespace eg
