/*
 * Collects one timing sample per frame and turns the samples into a text report. beginFrame()
 * clears the current sample and notes the CPU clocks, addPhysics() and addDraw() fill it during
 * the frame, and endFrame() works out the rest and stores it. Calls outside that pair are lost,
 * because the next beginFrame() starts from zero. Times are kept in seconds and become
 * milliseconds in figures() and report().
 */
#include "platform/services/frame_profile.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace eg {

double FrameProfile::threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double FrameProfile::processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double FrameProfile::steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void FrameProfile::beginFrame() {
  current_ = {};
  frameStart_ = threadSeconds();
  processStart_ = processSeconds();
}

void FrameProfile::endFrame() {
  current_.frame = threadSeconds() - frameStart_;
  current_.process = processSeconds() - processStart_;
  // Logic is not measured but is what remains: a 10 ms frame with 3 ms of physics and 4 ms of
  // drawing leaves 3 ms. The floor at zero covers phases that add up to slightly more than the
  // frame.
  current_.logic = std::max(0.0, current_.frame - current_.physics - current_.draw);
  frames_.push_back(current_);
  peakMb_ = peakRssMb();   // before anything the report itself allocates
}

void FrameProfile::addObjectDraw(const std::string& path, double seconds) {
  objects_.try_emplace(path, 0.0).first->second += seconds;
}

FrameProfile::Figures FrameProfile::figures(Phase p, size_t from) const {
  Figures f;
  // Asking for frames past the end gives all zeros, which also keeps the mean from dividing by
  // zero.
  if (frames_.size() <= from) return f;
  std::vector<double> v;
  v.reserve(frames_.size() - from);
  for (size_t i = from; i < frames_.size(); ++i) {
    const Sample& s = frames_[i];
    v.push_back(1000.0 * (p == Logic     ? s.logic
                          : p == Physics ? s.physics
                          : p == Draw    ? s.draw
                          : p == Frame   ? s.frame
                                         : s.process));
  }
  double sum = 0;
  for (double x : v) sum += x;
  f.mean = sum / double(v.size());
  std::sort(v.begin(), v.end());
  // Nearest rank in the sorted values, without interpolation: for 100 frames p99 is index
  // size_t(0.99 * 99 + 0.5) = 98, the second largest.
  auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))]; };
  f.p50 = at(0.5);
  f.p99 = at(0.99);
  f.max = v.back();
  return f;
}

double FrameProfile::peakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // Linux reports ru_maxrss in kilobytes.
  return double(u.ru_maxrss) / 1024.0;
}

std::string FrameProfile::report(const Yardstick& copy) const {
  std::string out;
  char line[320];
  std::snprintf(line, sizeof line, "profile: %zu frames, milliseconds of main-thread CPU per frame\n", frames_.size());
  out += line;
  // Indexed by Phase, so the order must follow the enum.
  const char* names[] = {"logic", "physics", "draw", "frame", "process"};
  for (int p = Logic; p <= Process; ++p) {
    Figures f = figures(Phase(p));
    std::snprintf(line, sizeof line, "profile %-7s mean %7.3f  p50 %7.3f  p99 %7.3f  max %7.3f%s\n", names[p], f.mean,
                  f.p50, f.p99, f.max, p == Process ? "  (CPU of every thread of the process)" : "");
    out += line;
  }
  // The ratios divide by threadMs, so an unknown yardstick leaves both lines out.
  if (copy.threadMs > 0) {
    const Figures f = figures(Frame), settled = figures(Frame, kSettleFrames), whole = figures(Process, kSettleFrames);
    std::snprintf(line, sizeof line,
                  "profile copy    %.3f ms for one opaque full-screen copy (process %.3f ms, clock %.3f ms, %s): frame "
                  "mean %.1fx, p99 %.1fx\n",
                  copy.threadMs, copy.processMs, copy.wallMs, copy.waited ? "waited for" : "NOT waited for", f.mean / copy.threadMs,
                  f.p99 / copy.threadMs);
    out += line;
    // The process time has no check of its own, hence the small floor under it. A run of
    // kSettleFrames frames or fewer prints zeros here.
    std::snprintf(line, sizeof line,
                  "profile settled after the first second: frame mean %.1fx, p99 %.1fx; process mean %.1fx, p99 %.1fx the copy\n",
                  settled.mean / copy.threadMs, settled.p99 / copy.threadMs, whole.mean / std::max(copy.processMs, 1e-6),
                  whole.p99 / std::max(copy.processMs, 1e-6));
    out += line;
  }
  if (firstPresent_ > 0) {
    std::snprintf(line, sizeof line, "profile first frame presented at %.6f s of the steady clock\n", firstPresent_);
    out += line;
  }
  std::snprintf(line, sizeof line, "profile memory  peak RSS %.1f MB\n", peakMb_);
  out += line;
  std::vector<std::pair<double, const std::string*>> top;
  // Points at the map's own keys, which stay put because nothing is inserted while the report is
  // made.
  for (auto& [name, s] : objects_) top.push_back({s, &name});
  std::sort(top.begin(), top.end(), [](auto& a, auto& b) { return a.first > b.first; });
  out += "profile objects";
  // The run's total is spread over all frames, including those where the object was not drawn: 0.5
  // s over 1000 frames shows as 0.500 ms.
  const double n = double(std::max<size_t>(1, frames_.size()));
  for (size_t i = 0; i < top.size() && i < 5; ++i) {
    std::snprintf(line, sizeof line, "%s %s %.3f ms", i ? "," : "", top[i].second->c_str(), 1000.0 * top[i].first / n);
    out += line;
  }
  out += top.empty() ? " none drawn\n" : " (per frame)\n";
  return out;
}

}  // namespace eg
