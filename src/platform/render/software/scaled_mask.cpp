// A mask over the view at another size: the damage vignette, made for 16:9, stretched over a 4:3
// screen. Scaled once, alpha alone, as SDL's linear stretch filters it: a quarter of a colour copy
// at that size, and the raster keeps its mask rather than turning into a texture for the stretch.
#include <algorithm>

#include "platform/render/software/compositor.h"

namespace eg {

namespace {

// SDL's linear stretch: destination pixel centres land on the source in 16.16 fixed point,
// filtered with 7-bit weights; a centre before the first pixel or past the last takes that pixel.
constexpr int kPrecision = 7, kOne = 1 << kPrecision;

struct Tap {
  int at = 0, frac = 0;   // the first source pixel and the second one's weight
};

void taps(int from, int to, std::vector<Tap>& out) {
  out.resize(size_t(to));
  const int64_t step = (int64_t(from) << 16) / to;
  int64_t sum = ((int64_t(1) << 15) * from) / to - (int64_t(1) << 15);
  for (int i = 0; i < to; ++i, sum += step) {
    Tap& t = out[size_t(i)];
    if (sum < 0) t = {0, 0};
    else if (int(sum >> 16) > from - 2) t = {std::max(0, from - 2), from > 1 ? kOne : 0};
    else t = {int(sum >> 16), int(sum >> (16 - kPrecision)) & (kOne - 1)};
  }
}

}  // namespace

bool Compositor::blitScaledMask(RasterEntry& e, int w, int h, int x, int y, uint32_t rgba) {
  if (!software_ || e.mask.empty() || e.coverage[0].rows.empty() || w <= 0 || h <= 0 || w >= 8192 || h >= 8192)
    return false;
  // Smaller masks drawn at a new size (a glow shrinking away) go the turned copies' way.
  if (int64_t(w) * h * 2 < int64_t(r_.clipRect.w) * r_.clipRect.h) return false;
  auto it = scaledMasks_.find(&e);
  if (it == scaledMasks_.end() || it->second.w != w || it->second.h != h) {
    RasterEntry& m = scaledMasks_[&e];
    m = RasterEntry{};
    m.w = w;
    m.h = h;
    std::vector<Tap> across, down;
    taps(e.w, w, across);
    taps(e.h, h, down);
    const uint8_t* src = e.mask.alpha.data();
    const size_t pitch = size_t(e.w);
    m.mask.alpha.resize(size_t(w) * size_t(h));
    for (int row = 0; row < h; ++row) {
      const Tap& v = down[size_t(row)];
      const uint8_t* a = src + size_t(v.at) * pitch;
      const uint8_t* b = e.h > 1 ? a + pitch : a;
      uint8_t* out = m.mask.alpha.data() + size_t(row) * size_t(w);
      for (int col = 0; col < w; ++col) {
        const Tap& t = across[size_t(col)];
        const int next = e.w > 1 ? t.at + 1 : t.at;
        // Down first, then across, as SDL does.
        const int left = (a[t.at] * (kOne - v.frac) + b[t.at] * v.frac) >> kPrecision;
        const int right = (a[next] * (kOne - v.frac) + b[next] * v.frac) >> kPrecision;
        out[col] = uint8_t((left * (kOne - t.frac) + right * t.frac) >> kPrecision);
      }
    }
    m.coverage[0].buildAlpha(m.mask.alpha.data(), w, w, h);
    ++r_.stats.turnedCopies;
    it = scaledMasks_.find(&e);
  }
  return blitMask(it->second, w, h, x, y, rgba);
}

}  // namespace eg
