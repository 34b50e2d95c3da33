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

double FrameProfile::steadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void FrameProfile::beginFrame() {
  current_ = {};
  frameStart_ = threadSeconds();
}

void FrameProfile::endFrame() {
  current_.frame = threadSeconds() - frameStart_;
  current_.logic = std::max(0.0, current_.frame - current_.physics - current_.draw);
  frames_.push_back(current_);
  peakMb_ = peakRssMb();   // before anything the report itself allocates
}

void FrameProfile::addObjectDraw(const std::string& path, double seconds) {
  objects_.try_emplace(path, 0.0).first->second += seconds;
}

FrameProfile::Figures FrameProfile::figures(Phase p) const {
  Figures f;
  if (frames_.empty()) return f;
  std::vector<double> v;
  v.reserve(frames_.size());
  for (const Sample& s : frames_)
    v.push_back(1000.0 * (p == Logic ? s.logic : p == Physics ? s.physics : p == Draw ? s.draw : s.frame));
  double sum = 0;
  for (double x : v) sum += x;
  f.mean = sum / double(v.size());
  std::sort(v.begin(), v.end());
  auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5))]; };
  f.p50 = at(0.5);
  f.p99 = at(0.99);
  f.max = v.back();
  return f;
}

double FrameProfile::peakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

std::string FrameProfile::report(double referenceMs) const {
  std::string out;
  char line[256];
  std::snprintf(line, sizeof line, "profile: %zu frames, milliseconds of main-thread CPU per frame\n", frames_.size());
  out += line;
  const char* names[] = {"logic", "physics", "draw", "frame"};
  for (int p = Logic; p <= Frame; ++p) {
    Figures f = figures(Phase(p));
    std::snprintf(line, sizeof line, "profile %-7s mean %7.3f  p50 %7.3f  p99 %7.3f  max %7.3f\n", names[p], f.mean,
                  f.p50, f.p99, f.max);
    out += line;
  }
  if (referenceMs > 0) {
    Figures f = figures(Frame);
    std::snprintf(line, sizeof line, "profile copy    %.3f ms for one opaque full-screen copy: frame mean %.1fx, p99 %.1fx\n",
                  referenceMs, f.mean / referenceMs, f.p99 / referenceMs);
    out += line;
  }
  std::snprintf(line, sizeof line, "profile memory  peak RSS %.1f MB\n", peakMb_);
  out += line;
  std::vector<std::pair<double, const std::string*>> top;
  for (auto& [name, s] : objects_) top.push_back({s, &name});
  std::sort(top.begin(), top.end(), [](auto& a, auto& b) { return a.first > b.first; });
  out += "profile objects";
  const double n = double(std::max<size_t>(1, frames_.size()));
  for (size_t i = 0; i < top.size() && i < 5; ++i) {
    std::snprintf(line, sizeof line, "%s %s %.3f ms", i ? "," : "", top[i].second->c_str(), 1000.0 * top[i].first / n);
    out += line;
  }
  out += top.empty() ? " none drawn\n" : " (per frame)\n";
  return out;
}

}  // namespace eg
