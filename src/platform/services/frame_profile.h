#pragma once
// Where a frame's time goes (--profile): logic, physics and drawing per frame, the whole process's
// CPU per frame beside the main thread's (a loader, the mixer and a GL driver's threads work
// too), the drawn objects that cost most, and the peak resident memory. Phases are timed in the
// main thread's CPU time, single draws on the steady clock (cheaper to read, close enough for a
// ranking).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eg {

class FrameProfile {
 public:
  FrameProfile() { frames_.reserve(1 << 14); }

  static double threadSeconds();   // CPU time of the calling thread
  static double processSeconds();  // CPU time of every thread of the process
  static double steadySeconds();

  // The yardstick: one opaque full-screen copy on the game's own target, in milliseconds of the
  // main thread's CPU, of the whole process's and of the clock, measured up to a read of the
  // target that waits for the copy to be done (false: the renderer could not be waited for).
  struct Yardstick {
    double threadMs = 0, processMs = 0, wallMs = 0;
    bool waited = false;
  };
  // Frames of the first second (60 at the headless frame rate) left out of the settled figures:
  // a scene's start rasterises its pictures.
  static constexpr size_t kSettleFrames = 60;

  void beginFrame();
  void addPhysics(double seconds) { current_.physics += seconds; }
  void addDraw(double seconds) { current_.draw += seconds; }
  void endFrame();
  // A frame reached the screen: the first one's time on the steady clock (the system's monotonic
  // clock, which another process can compare with its own: when the program was started).
  void presented() {
    if (firstPresent_ == 0) firstPresent_ = steadySeconds();
  }
  double firstPresent() const { return firstPresent_; }
  // One object's draw (by its path "Parent/Name"); summed over the run.
  void addObjectDraw(const std::string& path, double seconds);
  // Forgets the frames so far, keeping their room: a long benchmark that reads its own figures
  // as it goes does not count the profile's growing record as the game's memory.
  void restart() {
    frames_.clear();
    objects_.clear();
  }

  size_t frames() const { return frames_.size(); }
  struct Sample { double logic = 0, physics = 0, draw = 0, frame = 0, process = 0; };   // seconds
  const std::vector<Sample>& samples() const { return frames_; }
  // The lines printed at exit, against the yardstick (threadMs 0: unknown).
  std::string report(const Yardstick& copy) const;

  struct Figures { double mean = 0, p50 = 0, p99 = 0, max = 0; };
  enum Phase { Logic, Physics, Draw, Frame, Process };
  Figures figures(Phase p, size_t from = 0) const;   // milliseconds, of the frames from this one on
  static double peakRssMb();

 private:
  Sample current_;
  double frameStart_ = 0, processStart_ = 0;
  double peakMb_ = 0;
  double firstPresent_ = 0;
  std::vector<Sample> frames_;
  std::unordered_map<std::string, double> objects_;
};

}  // namespace eg
