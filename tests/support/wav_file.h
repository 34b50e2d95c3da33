#pragma once
// Reads back the game's capture of its mix (16-bit stereo WAV) and measures it: levels of a
// stretch, its loudest sample, how far left and right differ.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace eg::test {

struct Wav {
  int rate = 0, channels = 0, bits = 0;
  std::vector<int16_t> samples;   // interleaved
  size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
  size_t at(double seconds) const { return std::min(frames(), size_t(seconds * rate)); }

  // Root mean square of both channels over [from, to) frames, in dB of full scale (-200: silence).
  double rmsDb(size_t from, size_t to) const {
    to = std::min(to, frames());
    double sum = 0;
    for (size_t i = from * size_t(channels); i < to * size_t(channels); ++i) sum += double(samples[i]) * samples[i];
    const size_t n = to > from ? (to - from) * size_t(channels) : 0;
    return n && sum > 0 ? 10 * std::log10(sum / double(n) / (32768.0 * 32768.0)) : -200;
  }
  // The loudest sample, as a fraction of full scale.
  double peak(size_t from = 0, size_t to = SIZE_MAX) const {
    to = std::min(to, frames());
    int p = 0;
    for (size_t i = from * size_t(channels); i < to * size_t(channels); ++i) p = std::max(p, std::abs(int(samples[i])));
    return p / 32768.0;
  }
  // Level of left minus right, in dB of full scale (-200: the two are the same).
  double sideDb(size_t from, size_t to) const {
    to = std::min(to, frames());
    double sum = 0;
    for (size_t i = from; i < to; ++i) {
      const double d = double(samples[2 * i]) - samples[2 * i + 1];
      sum += d * d;
    }
    return to > from && sum > 0 ? 10 * std::log10(sum / double(to - from) / (32768.0 * 32768.0)) : -200;
  }
  bool silent(size_t from, size_t to) const {
    to = std::min(to, frames());
    return std::all_of(samples.begin() + std::ptrdiff_t(from * size_t(channels)),
                       samples.begin() + std::ptrdiff_t(to * size_t(channels)), [](int16_t s) { return s == 0; });
  }
};

// Plain PCM only; false for anything else or a short file.
inline bool readWav(const std::filesystem::path& file, Wav& out) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](size_t at) { uint32_t v = 0; std::memcpy(&v, b.data() + at, 4); return v; };
  auto u16 = [&](size_t at) { uint16_t v = 0; std::memcpy(&v, b.data() + at, 2); return v; };
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return false;
  size_t at = 12;
  bool fmt = false;
  while (at + 8 <= b.size()) {
    const uint32_t len = u32(at + 4);
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && len >= 16) {
      if (u16(at + 8) != 1) return false;
      out.channels = u16(at + 10);
      out.rate = int(u32(at + 12));
      out.bits = u16(at + 22);
      fmt = true;
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      if (!fmt || out.bits != 16 || at + 8 + len > b.size()) return false;
      out.samples.resize(len / 2);
      std::memcpy(out.samples.data(), b.data() + at + 8, out.samples.size() * 2);
      return true;
    }
    at += 8 + len + (len & 1);
  }
  return false;
}

}  // namespace eg::test
