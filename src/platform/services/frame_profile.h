#pragma once
// Where a frame's time goes (--profile): logic, physics and drawing per frame, the drawn objects
// that cost most, and the peak resident memory. Phases are timed in the main thread's CPU time,
// single draws on the steady clock (cheaper to read, close enough for a ranking).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eg {

class FrameProfile {
 public:
  FrameProfile() { frames_.reserve(1 << 14); }

  static double threadSeconds();   // CPU time of the calling thread
  static double steadySeconds();

  void beginFrame();
  void addPhysics(double seconds) { current_.physics += seconds; }
  void addDraw(double seconds) { current_.draw += seconds; }
  void endFrame();
  // One object's draw (by its path "Parent/Name"); summed over the run.
  void addObjectDraw(const std::string& path, double seconds);
  // Forgets the frames so far, keeping their room: a long benchmark that reads its own figures
  // as it goes does not count the profile's growing record as the game's memory.
  void restart() {
    frames_.clear();
    objects_.clear();
  }

  size_t frames() const { return frames_.size(); }
  struct Sample { double logic = 0, physics = 0, draw = 0, frame = 0; };   // seconds
  const std::vector<Sample>& samples() const { return frames_; }
  // The lines printed at exit; referenceMs is one opaque full-screen copy (0: unknown).
  std::string report(double referenceMs) const;

  struct Figures { double mean = 0, p50 = 0, p99 = 0, max = 0; };
  enum Phase { Logic, Physics, Draw, Frame };
  Figures figures(Phase p) const;   // milliseconds
  static double peakRssMb();

 private:
  Sample current_;
  double frameStart_ = 0;
  double peakMb_ = 0;
  std::vector<Sample> frames_;
  std::unordered_map<std::string, double> objects_;
};

}  // namespace eg
