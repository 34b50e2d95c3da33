// SDL's software turn, one row of the turned box at a time. Its arithmetic per channel is
// a + floor((b - a) * f / 65536) with f a 16-bit fraction: in 16-bit lanes that is the signed high
// multiply by f read as signed, plus (b - a) where f's top bit is set, exact for every f.
#include "platform/render/software/turn_rows.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Gates the AVX2 and AVX-512 rows: they rely on GCC-style target attributes, so they are compiled
// here without raising the instruction set of the rest of the build, and rowOf picks one at run
// time.
#define EG_TURN_WIDE 1
#endif

namespace eg::turn {

// Finds the box by turning the four corner pixel centres forward, then keeps the opposite turn in
// 16.16 for the walk back. A 4 x 2 picture at 90 degrees has centre (2, 1); its corners land on x
// 1.5 ... 2.5 and y -0.5 ... 2.5, giving left 1, top -1, boxW 2, boxH 4.
Walk Walk::of(int w, int h, int degrees, int flip) {
  Walk k;
  k.w = w;
  k.h = h;
  k.mirrorX = flip & 1;   // SDL_FLIP_HORIZONTAL
  k.mirrorY = flip & 2;   // SDL_FLIP_VERTICAL
  // The turned box: the corners' pixel centres turned about the picture's centre.
  k.cx = w / 2.0;
  k.cy = h / 2.0;
  const double rad = double(degrees) * (3.14159265358979323846 / 180.0), sn = std::sin(rad), cs = std::cos(rad);
  // Starts inside out, so the first corner replaces all four bounds.
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const auto& [px, py] : {std::pair{0.5, 0.5}, {w - 0.5, 0.5}, {0.5, h - 0.5}, {w - 0.5, h - 0.5}}) {
    const double dx = px - k.cx, dy = py - k.cy, qx = cs * dx - sn * dy + k.cx, qy = sn * dx + cs * dy + k.cy;
    x0 = std::min(x0, qx);
    x1 = std::max(x1, qx);
    y0 = std::min(y0, qy);
    y1 = std::max(y1, qy);
  }
  // floor rather than a plain cast, because the box may begin left of or above the picture: -0.5
  // must become -1, where a cast would give 0 and lose a row.
  k.left = int(std::floor(x0));
  k.top = int(std::floor(y0));
  k.boxW = int(std::ceil(x1)) - k.left;
  k.boxH = int(std::ceil(y1)) - k.top;
  // Each box pixel looks back into the picture (the turn is clockwise on screen).
  k.isin = int(-sn * 65536.0);
  k.icos = int(cs * 65536.0);
  k.icx = int(k.cx * 65536.0);
  k.icy = int(k.cy * 65536.0);
  // One box column to the right moves the look by (icos, isin). At 90 degrees that is (0, -65536):
  // a box row climbs one picture column.
  k.stepX = k.icos;
  k.stepY = k.isin;
  return k;
}

// Takes the box pixel's centre relative to the picture's centre, turns it back and subtracts half
// a pixel, so the whole part names the first neighbour and the rest is the fraction. Unturned, a
// 4-wide picture gives sx = -1.5 and fx = -98304 + 131072 - 32768 = 0. Each row starts afresh from
// y, so the rounding of the steps does not add up from row to row.
void Walk::rowStart(int y, int& fx, int& fy) const {
  const int half = 1 << 15;
  const double sx = double(left) + 0.5 - cx, sy = double(top) + y + 0.5 - cy;
  fx = int((icos * sx - isin * sy) + icx - half);
  fy = int((isin * sx + icos * sy) + icy - half);
}

namespace {

// C++ division cuts toward zero, which is wrong for negative bounds: -7 / 2 is -3 there, but -4
// here.
int64_t floorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
// Rounds up by flooring the negated value: ceilDiv(-7, 2) is -floorDiv(7, 2) = -3.
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// Narrows [from, to) to the x where lo <= f + x * step <= hi.
void within(int64_t f, int64_t step, int64_t lo, int64_t hi, int& from, int& to) {
  // Works on an inclusive range in 64 bits, so the differences between bounds and f cannot
  // overflow an int.
  int64_t first = from, last = int64_t(to) - 1;
  if (step == 0) {
    // Without a step the whole row shares one coordinate, so either the range stays as it was or
    // nothing is left. A 90 degree turn gets here with stepX.
    if (f < lo || f > hi) last = first - 1;
  } else if (step > 0) {
    // Rounded inwards at both ends. With f = -100000, step 65536 and lo 0 the quotient 1.53
    // becomes 2: column 1 still looks at -34464, column 2 at 31072.
    first = std::max(first, ceilDiv(lo - f, step));
    last = std::min(last, floorDiv(hi - f, step));
  } else {
    // Going down, hi limits the start and lo the end. With f = 200000, step -65536 and bounds 0
    // ... 131071, columns 2 and 3 remain, looking at 68928 and 3392.
    first = std::max(first, ceilDiv(hi - f, step));
    last = std::min(last, floorDiv(lo - f, step));
  }
  from = int(first);
  // An empty range comes out as to == from, so to - from is never negative.
  to = int(std::max(last + 1, first));
}

}  // namespace

void Walk::inside(int fx, int fy, int& from, int& to) const {
  // SDL leaves the last row and column out: the look's whole part is 0 ... w - 2 once mirrored.
  const int64_t xlo = mirrorX ? 1 : 0, ylo = mirrorY ? 1 : 0;
  const int64_t xhi = xlo + w - 2, yhi = ylo + h - 2;
  // The low bits are filled because any fraction is allowed on the last whole part: for w = 4,
  // unmirrored, the range is 0 ... 0x2ffff. A picture one pixel wide gets hi just below lo, so no
  // column passes.
  within(fx, stepX, xlo << 16, (xhi << 16) | 0xffff, from, to);
  // Starts from what the x test left, so the result satisfies both axes.
  within(fy, stepY, ylo << 16, (yhi << 16) | 0xffff, from, to);
}

namespace {

// One channel of the four neighbours (c00 c01 / c10 c11) at the fraction (ex, ey), in SDL's order.
inline uint32_t mix(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey, int shift) {
  const int a = int((c00 >> shift) & 255), b = int((c01 >> shift) & 255);
  const int c = int((c10 >> shift) & 255), d = int((c11 >> shift) & 255);
  // The right shift of a negative product rounds down, which the vector paths must match: from 1
  // to 0 at fraction 1 / 65536 gives 0, not 1.
  const int top = ((((b - a) * ex) >> 16) + a) & 0xff, bottom = ((((d - c) * ex) >> 16) + c) & 0xff;
  return uint32_t(uint8_t((((bottom - top) * ey) >> 16) + top)) << shift;
}

// Where a look's top-left neighbour lies once mirrored.
template <bool kMirrorX, bool kMirrorY>
inline const uint32_t* neighbours(const uint32_t* src, int stride, int w, int h, int fx, int fy) {
  int px = fx >> 16, py = fy >> 16;
  // Still the lower address of the two neighbours: for w = 4, whole part 1 gives column 2, read
  // together with column 3.
  if (kMirrorX) px = w - 1 - px;
  if (kMirrorY) py = h - 1 - py;
  return src + size_t(py) * size_t(stride) + size_t(px);
}

// The reference arithmetic, and the tail of every wider path. The look must already be within
// Walk::inside, as nothing here checks bounds.
template <bool kMirrorX, bool kMirrorY>
void rowPlain(const uint32_t* src, int stride, int w, int h, int fx, int fy, int dx, int dy, int n, uint32_t* out) {
  for (int i = 0; i < n; ++i, fx += dx, fy += dy) {
    const uint32_t* at = neighbours<kMirrorX, kMirrorY>(src, stride, w, h, fx, fy);
    uint32_t c00 = at[0], c01 = at[1], c10 = at[stride], c11 = at[stride + 1];
    // Memory order runs against the mirrored picture, so the neighbours trade places before the
    // fraction is applied; otherwise the blend would lean to the wrong side.
    if (kMirrorX) {
      std::swap(c00, c01);
      std::swap(c10, c11);
    }
    if (kMirrorY) {
      std::swap(c00, c10);
      std::swap(c01, c11);
    }
    const int ex = fx & 0xffff, ey = fy & 0xffff;
    out[i] = mix(c00, c01, c10, c11, ex, ey, 0) | mix(c00, c01, c10, c11, ex, ey, 8) |
             mix(c00, c01, c10, c11, ex, ey, 16) | mix(c00, c01, c10, c11, ex, ey, 24);
  }
}

#if defined(__SSE2__)
// The order that puts each pair of pixels' left neighbours before their right ones (the pair of a
// look is its two neighbours side by side; mirrored, the right one comes first).
constexpr int pairOrder(bool mirrorX) { return mirrorX ? 0x8d : 0xd8; }   // _MM_SHUFFLE(2,0,3,1) : (3,1,2,0)

// For d = 100 and f = 0xc000 (three quarters), f reads as -16384 and the high multiply gives -25;
// the shift by 15 makes a full mask, adds d back, and the result is 75.
inline __m128i lerp(__m128i a, __m128i b, __m128i f) {
  const __m128i d = _mm_sub_epi16(b, a);
  return _mm_add_epi16(a, _mm_add_epi16(_mm_mulhi_epi16(d, f), _mm_and_si128(d, _mm_srai_epi16(f, 15))));
}
// Two looks at a time; returns how many pixels it made.
template <bool kMirrorX, bool kMirrorY>
int rowSse2(const uint32_t* src, int stride, int w, int h, int fx, int fy, int dx, int dy, int n, uint32_t* out) {
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 2 <= n; i += 2, fx += 2 * dx, fy += 2 * dy) {
    const uint32_t* a0 = neighbours<kMirrorX, kMirrorY>(src, stride, w, h, fx, fy);
    const uint32_t* a1 = neighbours<kMirrorX, kMirrorY>(src, stride, w, h, fx + dx, fy + dy);
    // Loads exactly eight bytes, the two side-by-side neighbours, with no alignment needed.
    auto pair = [](const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); };
    __m128i top = _mm_unpacklo_epi64(pair(a0), pair(a1)), bottom = _mm_unpacklo_epi64(pair(a0 + stride), pair(a1 + stride));
    if (kMirrorY) std::swap(top, bottom);
    // Afterwards the low half holds both looks' left neighbours and the high half their right
    // ones, so the low and high unpacks feed lerp its a and b.
    top = _mm_shuffle_epi32(top, pairOrder(kMirrorX));
    bottom = _mm_shuffle_epi32(bottom, pairOrder(kMirrorX));
    // Fractions from 0x8000 up turn negative here, which is the form lerp expects.
    const short e0 = short(fx & 0xffff), e1 = short((fx + dx) & 0xffff);
    const short f0 = short(fy & 0xffff), f1 = short((fy + dy) & 0xffff);
    // The arguments run from the highest lane down, so the second pixel's fraction comes first.
    const __m128i ex = _mm_set_epi16(e1, e1, e1, e1, e0, e0, e0, e0), ey = _mm_set_epi16(f1, f1, f1, f1, f0, f0, f0, f0);
    const __m128i upper = lerp(_mm_unpacklo_epi8(top, zero), _mm_unpackhi_epi8(top, zero), ex);
    const __m128i lower = lerp(_mm_unpacklo_epi8(bottom, zero), _mm_unpackhi_epi8(bottom, zero), ex);
    const __m128i v = lerp(upper, lower, ey);
    // A lerp stays between its two ends, so the saturating pack only narrows and never clips.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(v, v));
  }
  return i;
}
#endif

#if defined(EG_TURN_WIDE)
#define EG_AVX2 __attribute__((target("avx2")))
#define EG_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

EG_AVX2 inline __m256i lerp(__m256i a, __m256i b, __m256i f) {
  const __m256i d = _mm256_sub_epi16(b, a);
  return _mm256_add_epi16(a, _mm256_add_epi16(_mm256_mulhi_epi16(d, f), _mm256_and_si256(d, _mm256_srai_epi16(f, 15))));
}
// Four 16-bit fractions (the low halves of 32-bit lanes), each across its pixel's four channels.
EG_AVX2 inline __m256i spread(__m128i f) {
  // The whole part must be masked off before widening; the two shuffles then copy the low word
  // over its pixel's four lanes. 0x00028000 becomes 0x8000 four times.
  const __m256i wide = _mm256_cvtepu32_epi64(_mm_and_si128(f, _mm_set1_epi32(0xffff)));
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(wide, 0), 0);
}
// Four looks at a time, their neighbours gathered in pairs.
template <bool kMirrorX, bool kMirrorY>
EG_AVX2 int rowAvx2(const uint32_t* src, int stride, int w, int h, int fx, int fy, int dx, int dy, int n, uint32_t* out) {
  const __m256i zero = _mm256_setzero_si256();
  const __m128i steps = _mm_setr_epi32(0, 1, 2, 3), vstride = _mm_set1_epi32(stride);
  // Lane k starts k steps along, and all lanes then advance four steps together, reaching the same
  // integers as the plain loop.
  __m128i fxv = _mm_add_epi32(_mm_set1_epi32(fx), _mm_mullo_epi32(steps, _mm_set1_epi32(dx)));
  __m128i fyv = _mm_add_epi32(_mm_set1_epi32(fy), _mm_mullo_epi32(steps, _mm_set1_epi32(dy)));
  const __m128i dx4 = _mm_set1_epi32(4 * dx), dy4 = _mm_set1_epi32(4 * dy);
  const auto* pairs = reinterpret_cast<const long long*>(src);
  const auto* below = reinterpret_cast<const long long*>(src + stride);
  int i = 0;
  for (; i + 4 <= n; i += 4, fxv = _mm_add_epi32(fxv, dx4), fyv = _mm_add_epi32(fyv, dy4)) {
    __m128i q = _mm_srai_epi32(fxv, 16), r = _mm_srai_epi32(fyv, 16);
    if (kMirrorX) q = _mm_sub_epi32(_mm_set1_epi32(w - 1), q);
    if (kMirrorY) r = _mm_sub_epi32(_mm_set1_epi32(h - 1), r);
    const __m128i at = _mm_add_epi32(_mm_mullo_epi32(r, vstride), q);
    // Indices count pixels (scale 4) though each element is eight bytes: index 5 fetches pixels 5
    // and 6.
    __m256i top = _mm256_i32gather_epi64(pairs, at, 4), bottom = _mm256_i32gather_epi64(below, at, 4);
    if (kMirrorY) std::swap(top, bottom);
    top = _mm256_shuffle_epi32(top, pairOrder(kMirrorX));
    bottom = _mm256_shuffle_epi32(bottom, pairOrder(kMirrorX));
    const __m256i ex = spread(fxv), ey = spread(fyv);
    const __m256i upper = lerp(_mm256_unpacklo_epi8(top, zero), _mm256_unpackhi_epi8(top, zero), ex);
    const __m256i lower = lerp(_mm256_unpacklo_epi8(bottom, zero), _mm256_unpackhi_epi8(bottom, zero), ex);
    const __m256i v = lerp(upper, lower, ey);
    // The pack works within 128-bit halves and leaves pixels 01 01 23 23; the permute brings 01
    // and 23 together in the low half.
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(v, v), 0xd8);   // (3,1,2,0)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(packed));
  }
  return i;
}

EG_AVX512 inline __m512i lerp(__m512i a, __m512i b, __m512i f) {
  const __m512i d = _mm512_sub_epi16(b, a);
  return _mm512_add_epi16(a, _mm512_add_epi16(_mm512_mulhi_epi16(d, f), _mm512_and_si512(d, _mm512_srai_epi16(f, 15))));
}
EG_AVX512 inline __m512i spread(__m256i f) {
  const __m512i wide = _mm512_maskz_cvtepu32_epi64(0xff, _mm256_and_si256(f, _mm256_set1_epi32(0xffff)));
  return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(wide, 0), 0);
}
// Eight looks at a time. (The masked forms of the intrinsics: GCC warns of the plain ones' undefined operand.)
template <bool kMirrorX, bool kMirrorY>
EG_AVX512 int rowAvx512(const uint32_t* src, int stride, int w, int h, int fx, int fy, int dx, int dy, int n, uint32_t* out) {
  const __m512i zero = _mm512_setzero_si512();
  // Packing v with itself leaves each pair of pixels twice, 01 01 23 23 45 45 67 67; taking the
  // even quadwords first puts the eight pixels in order.
  const __m512i evens = _mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7);
  const __m256i steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7), vstride = _mm256_set1_epi32(stride);
  __m256i fxv = _mm256_add_epi32(_mm256_set1_epi32(fx), _mm256_mullo_epi32(steps, _mm256_set1_epi32(dx)));
  __m256i fyv = _mm256_add_epi32(_mm256_set1_epi32(fy), _mm256_mullo_epi32(steps, _mm256_set1_epi32(dy)));
  const __m256i dx8 = _mm256_set1_epi32(8 * dx), dy8 = _mm256_set1_epi32(8 * dy);
  const uint32_t* below = src + stride;
  int i = 0;
  for (; i + 8 <= n; i += 8, fxv = _mm256_add_epi32(fxv, dx8), fyv = _mm256_add_epi32(fyv, dy8)) {
    __m256i q = _mm256_srai_epi32(fxv, 16), r = _mm256_srai_epi32(fyv, 16);
    if (kMirrorX) q = _mm256_sub_epi32(_mm256_set1_epi32(w - 1), q);
    if (kMirrorY) r = _mm256_sub_epi32(_mm256_set1_epi32(h - 1), r);
    const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(r, vstride), q);
    __m512i top = _mm512_mask_i32gather_epi64(zero, 0xff, at, src, 4);
    __m512i bottom = _mm512_mask_i32gather_epi64(zero, 0xff, at, below, 4);
    if (kMirrorY) std::swap(top, bottom);
    top = _mm512_maskz_shuffle_epi32(0xffff, top, _MM_PERM_ENUM(pairOrder(kMirrorX)));
    bottom = _mm512_maskz_shuffle_epi32(0xffff, bottom, _MM_PERM_ENUM(pairOrder(kMirrorX)));
    const __m512i ex = spread(fxv), ey = spread(fyv);
    const __m512i upper = lerp(_mm512_unpacklo_epi8(top, zero), _mm512_unpackhi_epi8(top, zero), ex);
    const __m512i lower = lerp(_mm512_unpacklo_epi8(bottom, zero), _mm512_unpackhi_epi8(bottom, zero), ex);
    const __m512i v = lerp(upper, lower, ey);
    const __m512i packed = _mm512_maskz_permutexvar_epi64(0xff, evens, _mm512_packus_epi16(v, v));
    // The mask limits the write to eight pixels, as the upper half only repeats them and would run
    // past this step's share of out.
    _mm512_mask_storeu_epi32(out + i, 0x00ff, packed);   // the first eight
  }
  return i;
}
#endif

template <bool kMirrorX, bool kMirrorY>
void rowOf(const uint32_t* src, int stride, int w, int h, int fx, int fy, int dx, int dy, int n, uint32_t* out,
           blend::Width width) {
  // i counts the pixels done, and each narrower path resumes at fx + i * dx. With n = 15 at
  // Avx512, eight pixels are made there, six by SSE2 and one by the plain loop.
  int i = 0;
#if defined(EG_TURN_WIDE)
  // The processor must support the width passed in, since it is not tested here. In builds without
  // these paths, the wide values fall through to SSE2 or the plain loop.
  if (width == blend::Width::Avx512) i = rowAvx512<kMirrorX, kMirrorY>(src, stride, w, h, fx, fy, dx, dy, n, out);
  else if (width == blend::Width::Avx2) i = rowAvx2<kMirrorX, kMirrorY>(src, stride, w, h, fx, fy, dx, dy, n, out);
#endif
#if defined(__SSE2__)
  if (width != blend::Width::Plain)
    i += rowSse2<kMirrorX, kMirrorY>(src, stride, w, h, fx + i * dx, fy + i * dy, dx, dy, n - i, out + i);
#endif
  rowPlain<kMirrorX, kMirrorY>(src, stride, w, h, fx + i * dx, fy + i * dy, dx, dy, n - i, out + i);
}

}  // namespace

void row(const uint32_t* src, int stride, const Walk& k, int fx, int fy, int n, uint32_t* out, blend::Width width) {
  // An empty range from Walk::inside ends here, before src is touched.
  if (n <= 0) return;
  const int dx = k.stepX, dy = k.stepY;
  // The mirroring becomes template arguments, so it is decided once a row instead of at each
  // pixel.
  if (k.mirrorX && k.mirrorY) rowOf<true, true>(src, stride, k.w, k.h, fx, fy, dx, dy, n, out, width);
  else if (k.mirrorX) rowOf<true, false>(src, stride, k.w, k.h, fx, fy, dx, dy, n, out, width);
  else if (k.mirrorY) rowOf<false, true>(src, stride, k.w, k.h, fx, fy, dx, dy, n, out, width);
  else rowOf<false, false>(src, stride, k.w, k.h, fx, fy, dx, dy, n, out, width);
}

}  // namespace eg::turn
