// Tinted and translucent copies on the software renderer. SDL blends a texture that carries a
// colour or alpha modulation one pixel at a time through a generic path (the full-screen damage
// vignette cost milliseconds a frame) and scales through a temporary surface. This does the same
// arithmetic on the target's pixels, several pixels at a time, and only over the runs of each row
// where the raster shows something.
#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "platform/renderer_impl.h"

namespace eg {

void Coverage::build(const uint32_t* pixels, int pitchPixels, int w, int h) {
  rows.assign(size_t(h) + 1, 0);
  runs.clear();
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = pixels + size_t(y) * size_t(pitchPixels);
    rows[size_t(y)] = uint32_t(runs.size());
    for (int x = 0; x < w;) {
      while (x < w && (row[x] >> 24) == 0) ++x;
      if (x == w) break;
      const int start = x;
      const bool solid = (row[x] >> 24) == 255;
      uint32_t most = 0;
      // Translucent runs in short pieces, each with its strongest alpha: a faint tint skips the
      // pieces it would leave as they are.
      while (x < w && (row[x] >> 24) != 0 && ((row[x] >> 24) == 255) == solid && (solid || x - start < kPiece))
        most = std::max(most, row[x++] >> 24);
      // Short runs a few clear pixels apart (glyph strokes, soft edges) join into one: clear
      // pixels blend to what was there, and one longer run keeps the blend in whole steps.
      const size_t last = runs.size() - 3;
      const bool joins = runs.size() > rows[size_t(y)] && start - runs[last + 1] <= kGap &&
                         x - (runs[last] & ~kSolid) <= kPiece && (!solid || x - start < kGap * 2) &&
                         (!(runs[last] & kSolid) || runs[last + 1] - (runs[last] & ~kSolid) < kGap * 2);
      if (joins) {
        runs[last] &= uint16_t(~kSolid);
        runs[last + 1] = uint16_t(x);
        runs[last + 2] = uint16_t(std::max<uint32_t>(runs[last + 2], most));
        continue;
      }
      runs.push_back(uint16_t(start | (solid ? kSolid : 0)));
      runs.push_back(uint16_t(x));
      runs.push_back(uint16_t(most));
    }
  }
  rows[size_t(h)] = uint32_t(runs.size());
  runs.shrink_to_fit();
}

namespace {

// x / 255 rounded down, for x <= 255 * 255 (the integer division SDL's blit does).
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// SDL's modulated blend of one pixel: tint, alpha, premultiply, then over the target.
inline uint32_t blendPixel(uint32_t s, uint32_t d, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
  const uint32_t a = div255((s >> 24) * ma);
  uint32_t r = div255(((s >> 16) & 255) * mr), g = div255(((s >> 8) & 255) * mg), b = div255((s & 255) * mb);
  r = div255(r * a);
  g = div255(g * a);
  b = div255(b * a);
  const uint32_t inv = 255 - a;
  return (a + div255(inv * (d >> 24))) << 24 | (r + div255(inv * ((d >> 16) & 255))) << 16 |
         (g + div255(inv * ((d >> 8) & 255))) << 8 | (b + div255(inv * (d & 255)));
}

struct Tint {
  uint32_t r, g, b, a;
  bool white;
#if defined(__SSE2__)
  __m128i lanes;   // b g r a, twice: two pixels in 16-bit lanes
#endif
};

#if defined(__SSE2__)
inline __m128i div255x8(__m128i x) {   // as div255x16
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
}
// Two pixels, each channel in a 16-bit lane.
inline __m128i blendTwo(__m128i s, __m128i d, __m128i tint) {
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  s = div255x8(_mm_mullo_epi16(s, tint));
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  __m128i p = div255x8(_mm_mullo_epi16(s, a));
  p = _mm_or_si128(_mm_andnot_si128(alphaLanes, p), _mm_and_si128(alphaLanes, a));
  const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return _mm_add_epi16(p, div255x8(_mm_mullo_epi16(d, inv)));
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define EG_BLIT_AVX2 1
// Eight pixels at a time where the processor has AVX2 (chosen once, at run time).
#define EG_AVX2 __attribute__((target("avx2"), always_inline)) inline
// x / 255 rounded down for any 16-bit x: (x * 0x8081) >> 23.
EG_AVX2 __m256i div255x16(__m256i x) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(short(0x8081))), 7);
}
template <bool kTinted>
EG_AVX2 __m256i blendFour(__m256i s, __m256i d, __m256i tint) {
  const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
  if constexpr (kTinted) s = div255x16(_mm256_mullo_epi16(s, tint));
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
  __m256i p = div255x16(_mm256_mullo_epi16(s, a));
  p = _mm256_or_si256(_mm256_andnot_si256(alphaLanes, p), _mm256_and_si256(alphaLanes, a));
  return _mm256_add_epi16(p, div255x16(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a))));
}
template <bool kTinted>
__attribute__((target("avx2"))) int blendRunAvx2(const uint32_t* src, uint32_t* dst, int n, const Tint& t) {
  const __m256i zero = _mm256_setzero_si256(), tint = _mm256_broadcastsi128_si256(t.lanes);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i lo = blendFour<kTinted>(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), tint);
    const __m256i hi = blendFour<kTinted>(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), tint);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
  }
  return i;
}
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

void blendRun(const uint32_t* src, uint32_t* dst, int n, const Tint& t) {
  int i = 0;
#if defined(EG_BLIT_AVX2)
  // Untinted (white, opaque) draws skip the tint: x * 255 / 255 is x.
  if (kHasAvx2 && n >= 8) i = t.white ? blendRunAvx2<false>(src, dst, n, t) : blendRunAvx2<true>(src, dst, n, t);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), t.lanes);
    const __m128i hi = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), t.lanes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) dst[i] = blendPixel(src[i], dst[i], t.r, t.g, t.b, t.a);
}

// A white pixel of alpha m under a tint blends to over[m] + (255 - A) * d / 255 per channel, A
// the tinted alpha and over[m] the tint premultiplied by it: blendPixel's arithmetic, one
// multiply a channel instead of three.
#if defined(EG_BLIT_AVX2)
__attribute__((target("avx2"))) int blendMaskRunAvx2(const uint8_t* m, uint32_t* dst, int n, const uint32_t* over,
                                                    uint8_t faint) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi32(255), spread = _mm256_set1_epi32(0x01010101);
  const __m128i below = _mm_set1_epi8(char(faint));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + i));
    // Eight pixels too faint to tint a shade leave the target as it is.
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(eight, below), _mm_setzero_si128())) == 0xffff) continue;
    const __m256i idx = _mm256_cvtepu8_epi32(eight);
    const __m256i p = _mm256_i32gather_epi32(reinterpret_cast<const int*>(over), idx, 4);
    const __m256i inv = _mm256_mullo_epi32(_mm256_sub_epi32(full, _mm256_srli_epi32(p, 24)), spread);
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i lo = div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(inv, zero)));
    const __m256i hi = div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(inv, zero)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_add_epi8(p, _mm256_packus_epi16(lo, hi)));
  }
  return i;
}
#endif

// faint: the strongest mask alpha that the tint leaves clear.
void blendMaskRun(const uint8_t* m, uint32_t* dst, int n, const uint32_t* over, uint8_t faint) {
  int i = 0;
#if defined(EG_BLIT_AVX2)
  if (kHasAvx2 && n >= 8) i = blendMaskRunAvx2(m, dst, n, over, faint);
#else
  (void)faint;
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  for (; i + 4 <= n; i += 4) {
    const __m128i p = _mm_set_epi32(int(over[m[i + 3]]), int(over[m[i + 2]]), int(over[m[i + 1]]), int(over[m[i]]));
    __m128i inv = _mm_sub_epi32(full, _mm_srli_epi32(p, 24));
    inv = _mm_or_si128(inv, _mm_slli_epi32(inv, 8));
    inv = _mm_or_si128(inv, _mm_slli_epi32(inv, 16));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(inv, zero)));
    const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(inv, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(p, _mm_packus_epi16(lo, hi)));
  }
#endif
  for (; i < n; ++i) {
    const uint32_t p = over[m[i]], inv = 255 - (p >> 24), d = dst[i];
    dst[i] = p + (div255(inv * (d >> 24)) << 24 | div255(inv * ((d >> 16) & 255)) << 16 |
                  div255(inv * ((d >> 8) & 255)) << 8 | div255(inv * (d & 255)));
  }
}

}  // namespace

bool Renderer::Impl::landing(int x, int y, int w, int h, SDL_Rect& area) const {
  SDL_Rect clip{0, 0, width, height};
  if (SDL_RenderIsClipEnabled(sdl)) SDL_RenderGetClipRect(sdl, &clip);
  const SDL_Rect at{x, y, w, h};
  return SDL_IntersectRect(&at, &clip, &area);
}

bool Renderer::Impl::blitDirect(SDL_Texture* tex, const Coverage& c, int srcW, int srcH, int x, int y, uint32_t rgba) {
  if (c.rows.size() < size_t(srcH) + 1) return false;
  SDL_Surface* s = directSurface();
  if (!s) return false;
  SDL_Rect area;
  if (!landing(x, y, srcW, srcH, area)) return true;
  void* pixels = nullptr;
  int pitch = 0;
  SDL_RenderFlush(sdl);   // what was asked before lies under this
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
    SDL_UnlockTexture(tex);
    return false;
  }
  Tint t;
  t.r = rgba >> 24;
  t.g = (rgba >> 16) & 255;
  t.b = (rgba >> 8) & 255;
  t.a = rgba & 255;
  t.white = rgba == 0xffffffffu;
#if defined(__SSE2__)
  t.lanes = _mm_set_epi16(short(t.a), short(t.r), short(t.g), short(t.b), short(t.a), short(t.r), short(t.g), short(t.b));
#endif
  const bool plain = rgba == 0xffffffffu;   // untinted: solid runs are plain copies
  const int x0 = area.x - x, x1 = x0 + area.w;   // source columns that land inside the clip
  for (int row = area.y; row < area.y + area.h; ++row) {
    const int sy = row - y;
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + size_t(sy) * size_t(pitch));
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(row) * size_t(s->pitch));
    for (uint32_t k = c.rows[size_t(sy)]; k < c.rows[size_t(sy) + 1]; k += 3) {
      const int a = std::max(int(c.runs[k] & ~Coverage::kSolid), x0), b = std::min(int(c.runs[k + 1]), x1);
      if (a >= b || c.runs[k + 2] * t.a < 255) continue;   // nothing there, or too faint to change a shade
      if (plain && (c.runs[k] & Coverage::kSolid)) std::copy(src + a, src + b, dst + x + a);
      else blendRun(src + a, dst + x + a, b - a, t);
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_UnlockTexture(tex);
  return true;
}

bool Renderer::Impl::blitMask(const RasterEntry& e, int srcW, int srcH, int x, int y, uint32_t rgba) {
  const Coverage& c = e.coverage[0];
  if (e.mask.empty() || c.rows.size() < size_t(srcH) + 1 || srcW > e.w || srcH > e.h) return false;
  SDL_Surface* s = directSurface();
  if (!s) return false;
  SDL_Rect area;
  if (!landing(x, y, srcW, srcH, area)) return true;
  SDL_RenderFlush(sdl);   // what was asked before lies under this
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  const uint32_t mr = rgba >> 24, mg = (rgba >> 16) & 255, mb = (rgba >> 8) & 255, ma = rgba & 255;
  // Each alpha's tinted, premultiplied colour, once a draw.
  uint32_t over[256];
  for (uint32_t m = 0; m < 256; ++m) {
    const uint32_t a = div255(m * ma);
    over[m] = a << 24 | div255(mr * a) << 16 | div255(mg * a) << 8 | div255(mb * a);
  }
  const uint8_t faint = uint8_t(ma == 0 ? 255 : (255 + ma - 1) / ma - 1);
  const int x0 = area.x - x, x1 = x0 + area.w;   // source columns that land inside the clip
  for (int row = area.y; row < area.y + area.h; ++row) {
    const int sy = row - y;
    const uint8_t* src = e.mask.alpha.data() + size_t(sy) * size_t(e.w);
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(row) * size_t(s->pitch));
    for (uint32_t k = c.rows[size_t(sy)]; k < c.rows[size_t(sy) + 1]; k += 3) {
      const int a = std::max(int(c.runs[k] & ~Coverage::kSolid), x0), b = std::min(int(c.runs[k + 1]), x1);
      if (a >= b || c.runs[k + 2] * ma < 255) continue;   // nothing there, or too faint to change a shade
      if (rgba == 0xffffffffu && (c.runs[k] & Coverage::kSolid)) {
        std::fill(dst + x + a, dst + x + b, 0xffffffffu);
        continue;
      }
      blendMaskRun(src + a, dst + x + a, b - a, over, faint);
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

}  // namespace eg
