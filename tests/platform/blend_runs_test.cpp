// Every vector width blends a run to the same pixels as the plain arithmetic: runs of every length
// around the widths' steps (their last pixels are masked loads and stores), runs that end at the
// edge of their memory, and tints from none to the faintest.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/software/blend_runs.h"

namespace eg::blend {
namespace {

std::vector<Width> widths() {
  std::vector<Width> all{Width::Plain};
  for (Width w : {Width::Sse2, Width::Avx2, Width::Avx512})
    if (w <= widest()) all.push_back(w);
  return all;
}

const uint32_t kTints[] = {0xffffffffu, 0xff0000ffu, 0xffffff80u, 0x80c0ff40u, 0x12345603u, 0xff000001u, 0xffffff00u};

// Pixels of every kind: clear, opaque, translucent, any colour.
std::vector<uint32_t> pixels(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> p(n);
  for (auto& v : p) {
    v = rng();
    if (v % 5 == 0) v &= 0x00ffffffu;
    if (v % 7 == 0) v |= 0xff000000u;
  }
  return p;
}

// Offsets and lengths: runs of 0 to 70 pixels a gap apart, then a screen's row.
std::vector<std::pair<int, int>> runsOfEveryLength(int gap) {
  std::vector<std::pair<int, int>> runs;
  int at = 0;
  for (int n = 0; n <= 70; ++n, at += n + gap) runs.push_back({at, n});
  runs.push_back({at, 1920});
  return runs;
}

TEST(BlendRuns, EveryWidthBlendsRunsAsThePlainArithmetic) {
  const std::vector<uint32_t> src = pixels(8192, 1), under = pixels(8192, 2);
  for (uint32_t rgba : kTints) {
    const Tint t(rgba);
    std::vector<uint32_t> want = under;
    const auto runs = runsOfEveryLength(3);
    for (auto [off, n] : runs) run(src.data() + off, want.data() + off, n, t, Width::Plain);
    for (Width w : widths()) {
      std::vector<uint32_t> got = under;
      for (auto [off, n] : runs) run(src.data() + off, got.data() + off, n, t, w);
      EXPECT_EQ(got, want) << "tint " << std::hex << rgba << " width " << int(w);
    }
  }
}

TEST(BlendRuns, EveryWidthBlendsMaskRunsAsThePlainArithmetic) {
  std::mt19937 rng(3);
  std::vector<uint8_t> mask(8192);
  for (auto& m : mask) m = uint8_t(rng() % 3 == 0 ? 0 : rng());
  for (size_t i = 600; i < 700; ++i) mask[i] = 0;   // a stretch too faint for any tint
  const std::vector<uint32_t> under = pixels(8192, 4);
  for (uint32_t rgba : kTints) {
    const MaskTint t(rgba);
    std::vector<uint32_t> want = under;
    const auto runs = runsOfEveryLength(5);
    for (auto [off, n] : runs) maskRun(mask.data() + off, want.data() + off, n, t, Width::Plain);
    for (Width w : widths()) {
      std::vector<uint32_t> got = under;
      for (auto [off, n] : runs) maskRun(mask.data() + off, got.data() + off, n, t, w);
      EXPECT_EQ(got, want) << "tint " << std::hex << rgba << " width " << int(w);
    }
  }
}

// A fill blends as a mask covering every pixel would, on every width and past the length of the
// covering mask it is made from.
TEST(BlendRuns, AFillBlendsAsACoveringMask) {
  const std::vector<uint32_t> under = pixels(5000, 5);
  const std::vector<uint8_t> covering(5000, 255);
  for (uint32_t rgba : kTints) {
    const MaskTint t(rgba);
    for (int n : {1, 7, 15, 16, 17, 33, 1023, 1024, 1025, 5000}) {
      std::vector<uint32_t> want = under;
      maskRun(covering.data(), want.data(), n, t, Width::Plain);
      for (Width w : widths()) {
        std::vector<uint32_t> got = under;
        fillRun(got.data(), n, t, w);
        EXPECT_EQ(got, want) << "tint " << std::hex << rgba << std::dec << " length " << n << " width " << int(w);
      }
    }
  }
}

// A run's last pixels are written only where the run is: what follows it on the row (another
// part's pixels) stays as it was.
TEST(BlendRuns, ARunTouchesNothingPastItsEnd) {
  for (Width w : widths()) {
    for (int n = 1; n <= 17; ++n) {
      const std::vector<uint32_t> src = pixels(size_t(n) + 16, uint32_t(n));
      std::vector<uint32_t> dst(size_t(n) + 16, 0x11223344u), want = dst;
      run(src.data(), want.data(), n, Tint(0xffffffffu), Width::Plain);
      run(src.data(), dst.data(), n, Tint(0xffffffffu), w);
      EXPECT_EQ(dst, want) << "length " << n << " width " << int(w);
    }
  }
}

}  // namespace
}  // namespace eg::blend
