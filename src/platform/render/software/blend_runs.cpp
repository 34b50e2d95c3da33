// SDL blends a texture that carries a colour or alpha modulation one pixel at a time through a
// generic path; this is the same arithmetic in 16-bit lanes. Translucent runs are short (soft
// edges, glyphs), so a run's last pixels go through masked loads and stores where the processor
// has them: one pixel at a time they cost as much as the rest of the run.
#include "platform/render/software/blend_runs.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
// Needs a compiler that takes per-function target attributes and __builtin_cpu_supports. Elsewhere
// the wide code drops out, and a request for a wide width falls through to the SSE2 or plain loop.
#define EG_BLEND_WIDE 1
#endif

namespace eg::blend {

// The modulation is packed r g b a from the top byte down, while pixels hold alpha in the top
// byte, so the two can't be swapped: 0xff8040c0 gives r 255, g 128, b 64, a 192.
Tint::Tint(uint32_t rgba)
    : r(rgba >> 24), g((rgba >> 16) & 255), b((rgba >> 8) & 255), a(rgba & 255), white(rgba == 0xffffffffu) {}

MaskTint::MaskTint(uint32_t c) : rgba(c) {
  const uint32_t ma = c & 255;
  // The largest m for which m * ma stays below 255, so that the tinted alpha rounds down to 0.
  // With ma = 128 this is 382 / 128 - 1 = 1: mask alpha 1 gives 128 / 255 = 0, and 2 gives 256 /
  // 255 = 1. A wholly clear tint hides every alpha, hence 255, which also avoids dividing by zero.
  faint = uint8_t(ma == 0 ? 255 : (255 + ma - 1) / ma - 1);
}

// Built on the first call, though the method is const, and kept for the life of the tint. The AVX2
// and AVX-512 paths work the colours out in place and never pay for these 256 entries.
const uint32_t* MaskTint::over() const {
  if (!made_) {
    const uint32_t mr = rgba >> 24, mg = (rgba >> 16) & 255, mb = (rgba >> 8) & 255, ma = rgba & 255;
    for (uint32_t m = 0; m < 256; ++m) {
      const uint32_t al = div255(m * ma);
      // Packed like a target pixel, alpha on top. With m = 128 and ma = 128, al is 64, and a tint
      // channel of 255 becomes 64 while one of 128 becomes 32. No channel exceeds al, which lets
      // callers add the entry to the faded target without a carry.
      over_[m] = al << 24 | div255(mr * al) << 16 | div255(mg * al) << 8 | div255(mb * al);
    }
    made_ = true;
  }
  return over_;
}

namespace {

// SDL's modulated blend of one pixel: tint, alpha, premultiply, then over the target.
inline uint32_t blendPixel(uint32_t s, uint32_t d, const Tint& t) {
  // Each product is rounded down by itself, and the vector versions round at the same steps.
  // Merging two divisions would shift some shades by one and make the widths disagree.
  const uint32_t a = div255((s >> 24) * t.a);
  uint32_t r = div255(((s >> 16) & 255) * t.r), g = div255(((s >> 8) & 255) * t.g), b = div255((s & 255) * t.b);
  r = div255(r * a);
  g = div255(g * a);
  b = div255(b * a);
  const uint32_t inv = 255 - a;
  // A premultiplied channel is at most a and the faded target channel at most 255 - a, so a sum
  // never passes 255 and never spills into the channel above. For a = 64, an opaque target keeps
  // 64 + 191 = 255.
  return (a + div255(inv * (d >> 24))) << 24 | (r + div255(inv * ((d >> 16) & 255))) << 16 |
         (g + div255(inv * ((d >> 8) & 255))) << 8 | (b + div255(inv * (d & 255)));
}

// A white pixel of alpha m under a tint blends to over[m] + (255 - A) * d / 255 per channel, A
// the tinted alpha and over[m] the tint premultiplied by it: blendPixel's arithmetic, one
// multiply a channel instead of three.
inline uint32_t maskPixel(uint8_t m, uint32_t d, const MaskTint& t) {
  const uint32_t p = t.over()[m], inv = 255 - (p >> 24);
  // One 32-bit addition serves four channels because each byte's sum stays within 255.
  return p + (div255(inv * (d >> 24)) << 24 | div255(inv * ((d >> 16) & 255)) << 16 |
              div255(inv * ((d >> 8) & 255)) << 8 | div255(inv * (d & 255)));
}

#if defined(__SSE2__)
inline __m128i div255x8(__m128i x) {   // x / 255 rounded down for any 16-bit x: (x * 0x8081) >> 23
  // mulhi gives the product shifted by 16, and the further 7 make 23. For 254 the result is 0, for
  // 255 it is 1, and for 65025, the largest product of two bytes, it is 255. The multiply must be
  // the unsigned one, since 0x8081 and large products have their top bit set.
  return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
}
// Two pixels, each channel in a 16-bit lane (b g r a).
inline __m128i blendTwo(__m128i s, __m128i d, __m128i tint) {
  // The set intrinsic lists the highest lane first, so the -1s fall on lanes 7 and 3, the alphas
  // of the two pixels.
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  // Two bytes multiply to at most 65025, so the low 16 bits that mullo keeps are the whole
  // product.
  s = div255x8(_mm_mullo_epi16(s, tint));
  // Copies lane 3 of each pixel, its tinted alpha, over that pixel's four lanes.
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  __m128i p = div255x8(_mm_mullo_epi16(s, a));
  // The premultiply also scaled alpha by itself, turning 128 into 64, so the alpha lanes are put
  // back from a.
  p = _mm_or_si128(_mm_andnot_si128(alphaLanes, p), _mm_and_si128(alphaLanes, a));
  const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return _mm_add_epi16(p, div255x8(_mm_mullo_epi16(d, inv)));
}
inline __m128i tintLanes(const Tint& t) {
  return _mm_set_epi16(short(t.a), short(t.r), short(t.g), short(t.b), short(t.a), short(t.r), short(t.g), short(t.b));
}
// Blends whole groups of four and returns how many pixels it did. The caller must finish the up to
// three that remain.
int runSse2(const uint32_t* src, uint32_t* dst, int n, const Tint& t) {
  const __m128i zero = _mm_setzero_si128(), tint = tintLanes(t);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    // Interleaving with zero widens bytes to 16-bit lanes: pixels 0 and 1 in lo, 2 and 3 in hi.
    // The pack below puts them back in that order.
    const __m128i lo = blendTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint);
    const __m128i hi = blendTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
  return i;
}
int maskSse2(const uint8_t* m, uint32_t* dst, int n, const MaskTint& t) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  const uint32_t* over = t.over();
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    // Highest lane first again, so m[i] ends up in the lowest lane, over dst[i].
    const __m128i p = _mm_set_epi32(int(over[m[i + 3]]), int(over[m[i + 2]]), int(over[m[i + 1]]), int(over[m[i]]));
    __m128i inv = _mm_sub_epi32(full, _mm_srli_epi32(p, 24));
    // Spreads 255 - A from the low byte to all four bytes of its pixel, so that it unpacks
    // alongside the target's channels: 0xbf becomes 0xbfbf, then 0xbfbfbfbf.
    inv = _mm_or_si128(inv, _mm_slli_epi32(inv, 8));
    inv = _mm_or_si128(inv, _mm_slli_epi32(inv, 16));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(inv, zero)));
    const __m128i hi = div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(inv, zero)));
    // A bytewise add is enough, since the tint's part is at most A and the target's at most 255 -
    // A.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_add_epi8(p, _mm_packus_epi16(lo, hi)));
  }
  return i;
}
#endif

#if defined(EG_BLEND_WIDE)
// The wide units are chosen at run time, so these are built for them one function at a time.
#define EG_AVX2 __attribute__((target("avx2"), always_inline)) inline
// The helpers must be inlined into a function built for the same units, so a caller needs a
// matching target attribute. The vl part is there for the masked 128-bit load of mask bytes.
#define EG_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl"), always_inline)) inline
// One 128-bit lane in all four (the plain broadcast leaves an undefined operand that GCC warns of).
EG_AVX512 __m512i lanesOf(__m128i x) { return _mm512_maskz_broadcast_i32x4(__mmask16(0xffff), x); }

// Each mask pixel's alpha across its four lanes, in the order unpacklo / unpackhi leave the
// target's pixels within each 128-bit lane: pixels 0, 1 (lo) and 2, 3 (hi) of every four.
constexpr char kZ = char(0x80);
// An index with its top bit set makes the shuffle write zero, so each alpha byte becomes a 16-bit
// lane of 0..255. The AVX2 code loads just the first 32 bytes, which pick pixels 0, 1, 4 and 5.
// The alignment is required by the aligned 64-byte load.
alignas(64) constexpr char kSpreadLo[64] = {
    0,  kZ, 0,  kZ, 0,  kZ, 0,  kZ, 1,  kZ, 1,  kZ, 1,  kZ, 1,  kZ, 4,  kZ, 4,  kZ, 4,  kZ,
    4,  kZ, 5,  kZ, 5,  kZ, 5,  kZ, 5,  kZ, 8,  kZ, 8,  kZ, 8,  kZ, 8,  kZ, 9,  kZ, 9,  kZ,
    9,  kZ, 9,  kZ, 12, kZ, 12, kZ, 12, kZ, 12, kZ, 13, kZ, 13, kZ, 13, kZ, 13, kZ};
alignas(64) constexpr char kSpreadHi[64] = {
    2,  kZ, 2,  kZ, 2,  kZ, 2,  kZ, 3,  kZ, 3,  kZ, 3,  kZ, 3,  kZ, 6,  kZ, 6,  kZ, 6,  kZ,
    6,  kZ, 7,  kZ, 7,  kZ, 7,  kZ, 7,  kZ, 10, kZ, 10, kZ, 10, kZ, 10, kZ, 11, kZ, 11, kZ,
    11, kZ, 11, kZ, 14, kZ, 14, kZ, 14, kZ, 14, kZ, 15, kZ, 15, kZ, 15, kZ, 15, kZ};

// ---- eight pixels at a time
EG_AVX2 __m256i div255x16(__m256i x) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(x, _mm256_set1_epi16(short(0x8081))), 7);
}
// With kTinted false the tint argument is ignored and one multiply and divide per lane is saved;
// the choice is made at compile time, not per pixel.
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
EG_AVX2 __m256i blendEight(__m256i s, __m256i d, __m256i tint) {
  const __m256i zero = _mm256_setzero_si256();
  // The 256-bit unpack works within 128-bit halves, so lo holds pixels 0, 1, 4, 5 and hi 2, 3, 6,
  // 7. The pack works within the same halves and restores 0 to 7 without a permute.
  const __m256i lo = blendFour<kTinted>(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), tint);
  const __m256i hi = blendFour<kTinted>(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), tint);
  return _mm256_packus_epi16(lo, hi);
}
// Unlike runSse2 this finishes the whole run, tail included, so it has no count to return.
template <bool kTinted>
__attribute__((target("avx2"))) void runAvx2(const uint32_t* src, uint32_t* dst, int n, const Tint& t) {
  const __m256i tint = _mm256_broadcastsi128_si256(tintLanes(t));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), blendEight<kTinted>(s, d, tint));
  }
  if (i < n) {
    // Sets the lanes whose index is below the number of pixels left: with three left, lanes 0, 1
    // and 2. The masked loads don't touch memory past the run and the masked store leaves the
    // pixels there alone, which matters at the end of a row or a clip edge.
    const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i), lanes);
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), lanes);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), lanes, blendEight<kTinted>(s, d, tint));
  }
}
// Four pixels in 16-bit lanes, each lane of m16 its pixel's mask alpha: over[m] worked out in
// place (a table lookup per pixel is a gather, slower than the two multiplies).
EG_AVX2 __m256i maskFour(__m256i m16, __m256i d16, __m256i alpha, __m256i tint) {
  // The same products and roundings, in the same order, as MaskTint::over: alpha first, then the
  // colour by that alpha. Changing one without the other would make the widths differ.
  const __m256i a = div255x16(_mm256_mullo_epi16(m16, alpha));
  const __m256i over = div255x16(_mm256_mullo_epi16(a, tint));   // the alpha lane's tint is 255: a itself
  return _mm256_add_epi16(over, div255x16(_mm256_mullo_epi16(d16, _mm256_sub_epi16(_mm256_set1_epi16(255), a))));
}
EG_AVX2 __m256i maskEight(__m128i eight, __m256i d, __m256i spreadLo, __m256i spreadHi, __m256i alpha, __m256i tint) {
  // A byte shuffle can't reach across 128-bit halves, so both halves get the full set of mask
  // bytes and the spread tables choose from it.
  const __m256i zero = _mm256_setzero_si256(), both = _mm256_broadcastsi128_si256(eight);
  const __m256i lo = maskFour(_mm256_shuffle_epi8(both, spreadLo), _mm256_unpacklo_epi8(d, zero), alpha, tint);
  const __m256i hi = maskFour(_mm256_shuffle_epi8(both, spreadHi), _mm256_unpackhi_epi8(d, zero), alpha, tint);
  return _mm256_packus_epi16(lo, hi);
}
__attribute__((target("avx2"))) void maskAvx2(const uint8_t* m, uint32_t* dst, int n, const MaskTint& t) {
  const short r = short(t.rgba >> 24), g = short((t.rgba >> 16) & 255), b = short((t.rgba >> 8) & 255);
  const __m256i alpha = _mm256_set1_epi16(short(t.rgba & 255));
  // Lowest lane first here, the reverse of the set form, to match the b g r a order of the
  // unpacked target.
  const __m256i tint = _mm256_setr_epi16(b, g, r, 255, b, g, r, 255, b, g, r, 255, b, g, r, 255);
  const __m256i spreadLo = _mm256_load_si256(reinterpret_cast<const __m256i*>(kSpreadLo));
  const __m256i spreadHi = _mm256_load_si256(reinterpret_cast<const __m256i*>(kSpreadHi));
  // The saturating subtraction below gives 0 for alphas up to faint and something above 0 for the
  // rest. With faint = 1, alphas 0 and 1 give 0 and alpha 2 gives 1, so one visible pixel is
  // enough to blend the group.
  const __m128i below = _mm_set1_epi8(char(t.faint));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    // Reads eight bytes and clears the upper eight. Those zeros always pass the faint test, so
    // comparing all sixteen mask bits with 0xffff still judges just these eight pixels.
    const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(m + i));
    // Eight pixels too faint to tint a shade leave the target as it is.
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(eight, below), _mm_setzero_si128())) == 0xffff) continue;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), maskEight(eight, d, spreadLo, spreadHi, alpha, tint));
  }
  if (i < n) {
    // AVX2 has no masked load for bytes, so the remaining alphas are copied to a zeroed buffer
    // rather than read past the end of the mask.
    alignas(16) uint8_t last[16] = {};
    for (int k = 0; k < n - i; ++k) last[k] = m[i + k];
    const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(dst + i), lanes);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(dst + i), lanes,
                           maskEight(_mm_load_si128(reinterpret_cast<const __m128i*>(last)), d, spreadLo, spreadHi, alpha, tint));
  }
}

// ---- sixteen pixels at a time
EG_AVX512 __m512i div255x32(__m512i x) {
  return _mm512_srli_epi16(_mm512_mulhi_epu16(x, _mm512_set1_epi16(short(0x8081))), 7);
}
// One bit per 16-bit lane, with the top bit of every group of four set: lanes 3, 7, 11 and so on,
// the alphas.
constexpr __mmask32 kAlphaLanes = 0x88888888u;
template <bool kTinted>
EG_AVX512 __m512i blendFour512(__m512i s, __m512i d, __m512i tint) {
  if constexpr (kTinted) s = div255x32(_mm512_mullo_epi16(s, tint));
  const __m512i a = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(s, 0xff), 0xff);
  const __m512i p = _mm512_mask_blend_epi16(kAlphaLanes, div255x32(_mm512_mullo_epi16(s, a)), a);
  return _mm512_add_epi16(p, div255x32(_mm512_mullo_epi16(d, _mm512_sub_epi16(_mm512_set1_epi16(255), a))));
}
template <bool kTinted>
EG_AVX512 __m512i blendSixteen(__m512i s, __m512i d, __m512i tint) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i lo = blendFour512<kTinted>(_mm512_unpacklo_epi8(s, zero), _mm512_unpacklo_epi8(d, zero), tint);
  const __m512i hi = blendFour512<kTinted>(_mm512_unpackhi_epi8(s, zero), _mm512_unpackhi_epi8(d, zero), tint);
  return _mm512_packus_epi16(lo, hi);
}
template <bool kTinted>
__attribute__((target("avx512f,avx512bw,avx512vl"))) void runAvx512(const uint32_t* src, uint32_t* dst, int n, const Tint& t) {
  const __m512i tint = lanesOf(tintLanes(t));
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m512i s = _mm512_loadu_si512(src + i), d = _mm512_loadu_si512(dst + i);
    _mm512_storeu_si512(dst + i, blendSixteen<kTinted>(s, d, tint));
  }
  if (i < n) {
    // One bit per remaining pixel: five left give (1 << 5) - 1 = 31. Here 1 to 15 remain, so the
    // shift stays in range. Unselected pixels are neither read nor written.
    const __mmask16 lanes = __mmask16((1u << (n - i)) - 1);
    const __m512i s = _mm512_maskz_loadu_epi32(lanes, src + i), d = _mm512_maskz_loadu_epi32(lanes, dst + i);
    _mm512_mask_storeu_epi32(dst + i, lanes, blendSixteen<kTinted>(s, d, tint));
  }
}
EG_AVX512 __m512i maskFour512(__m512i m16, __m512i d16, __m512i alpha, __m512i tint) {
  const __m512i a = div255x32(_mm512_mullo_epi16(m16, alpha));
  const __m512i over = div255x32(_mm512_mullo_epi16(a, tint));
  return _mm512_add_epi16(over, div255x32(_mm512_mullo_epi16(d16, _mm512_sub_epi16(_mm512_set1_epi16(255), a))));
}
EG_AVX512 __m512i maskSixteen(__m128i sixteen, __m512i d, __m512i spreadLo, __m512i spreadHi, __m512i alpha, __m512i tint) {
  const __m512i zero = _mm512_setzero_si512(), all = lanesOf(sixteen);
  const __m512i lo = maskFour512(_mm512_shuffle_epi8(all, spreadLo), _mm512_unpacklo_epi8(d, zero), alpha, tint);
  const __m512i hi = maskFour512(_mm512_shuffle_epi8(all, spreadHi), _mm512_unpackhi_epi8(d, zero), alpha, tint);
  // As in the narrower version, the pack undoes the order the unpacks made within each 128-bit
  // lane, so pixels come out 0 to 15.
  return _mm512_packus_epi16(lo, hi);
}
__attribute__((target("avx512f,avx512bw,avx512vl"))) void maskAvx512(const uint8_t* m, uint32_t* dst, int n, const MaskTint& t) {
  const short r = short(t.rgba >> 24), g = short((t.rgba >> 16) & 255), b = short((t.rgba >> 8) & 255);
  const __m512i alpha = _mm512_set1_epi16(short(t.rgba & 255));
  const __m512i tint = lanesOf(_mm_setr_epi16(b, g, r, 255, b, g, r, 255));
  // These aligned loads fault unless the tables keep their 64-byte alignment.
  const __m512i spreadLo = _mm512_load_si512(kSpreadLo), spreadHi = _mm512_load_si512(kSpreadHi);
  const __m128i below = _mm_set1_epi8(char(t.faint));
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_subs_epu8(sixteen, below), _mm_setzero_si128())) == 0xffff) continue;
    const __m512i d = _mm512_loadu_si512(dst + i);
    _mm512_storeu_si512(dst + i, maskSixteen(sixteen, d, spreadLo, spreadHi, alpha, tint));
  }
  if (i < n) {
    const __mmask16 lanes = __mmask16((1u << (n - i)) - 1);
    // Bytes can be masked here, so the tail needs no buffer. Alphas beyond the run read as zero.
    const __m128i sixteen = _mm_maskz_loadu_epi8(lanes, m + i);
    const __m512i d = _mm512_maskz_loadu_epi32(lanes, dst + i);
    _mm512_mask_storeu_epi32(dst + i, lanes, maskSixteen(sixteen, d, spreadLo, spreadHi, alpha, tint));
  }
}
#endif

// Tries the widest first. AVX-512 counts only when all three parts named in its functions' target
// attribute are present, as running them without one would be an illegal instruction. Below AVX2
// the answer is settled when the program is built.
Width detect() {
#if defined(EG_BLEND_WIDE)
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl"))
    return Width::Avx512;
  if (__builtin_cpu_supports("avx2")) return Width::Avx2;
#endif
#if defined(__SSE2__)
  return Width::Sse2;
#else
  return Width::Plain;
#endif
}

}  // namespace

Width widest() {
  // A function-local static, so detection runs on the first call and later calls just read the
  // result.
  static const Width w = detect();
  return w;
}

// The caller must not pass a width above what the processor runs, as it isn't checked here. The
// wide versions complete the run and return at once, while SSE2 leaves its remainder to the plain
// loop. A count of zero touches nothing.
void run(const uint32_t* src, uint32_t* dst, int n, const Tint& t, Width w) {
  int i = 0;
#if defined(EG_BLEND_WIDE)
  // Untinted (white, opaque) draws skip the tint: x * 255 / 255 is x.
  if (w == Width::Avx512) return t.white ? runAvx512<false>(src, dst, n, t) : runAvx512<true>(src, dst, n, t);
  if (w == Width::Avx2) return t.white ? runAvx2<false>(src, dst, n, t) : runAvx2<true>(src, dst, n, t);
#endif
#if defined(__SSE2__)
  if (w != Width::Plain) i = runSse2(src, dst, n, t);
#endif
  for (; i < n; ++i) dst[i] = blendPixel(src[i], dst[i], t);
}

void maskRun(const uint8_t* m, uint32_t* dst, int n, const MaskTint& t, Width w) {
  int i = 0;
#if defined(EG_BLEND_WIDE)
  if (w == Width::Avx512) return maskAvx512(m, dst, n, t);
  if (w == Width::Avx2) return maskAvx2(m, dst, n, t);
#endif
#if defined(__SSE2__)
  // i now stands at the first pixel the groups of four didn't reach, or at 0 for the plain width.
  if (w != Width::Plain) i = maskSse2(m, dst, n, t);
#endif
  for (; i < n; ++i) dst[i] = maskPixel(m[i], dst[i], t);
}

void fillRun(uint32_t* dst, int n, const MaskTint& t, Width w) {
  // A fill is a mask that covers every pixel.
  static const auto kCovered = [] {
    // A mask alpha of 255 leaves the tint's own alpha as it is, since 255 * ma / 255 is ma. One
    // static array serves every fill.
    std::array<uint8_t, 1024> all;
    all.fill(255);
    return all;
  }();
  // maskRun reads one mask byte per pixel, so a piece can't be longer than the array. A run of
  // 2500 goes as 1024, 1024 and 452, starting from the same mask bytes each time while dst moves
  // on.
  for (int i = 0; i < n; i += int(kCovered.size()))
    maskRun(kCovered.data(), dst + i, std::min(n - i, int(kCovered.size())), t, w);
}

}  // namespace eg::blend
