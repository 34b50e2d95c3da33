#pragma once
// The software renderer's blending of one run of pixels onto its target, with SDL's arithmetic
// (tint, alpha, premultiply, then over), several pixels at a time on the widest vector unit the
// processor has. Every width gives the same pixels as the plain one.
#include <cstdint>

namespace eg::blend {

// x / 255 rounded down, for x <= 255 * 255 (the integer division SDL's blit does).
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

enum class Width { Plain, Sse2, Avx2, Avx512 };
Width widest();   // what this processor runs, found once

// A draw's colour and alpha modulation, 0..255 each; white when it changes nothing.
struct Tint {
  explicit Tint(uint32_t rgba);
  uint32_t r, g, b, a;
  bool white;
};

// A run of source pixels over the target's.
void run(const uint32_t* src, uint32_t* dst, int n, const Tint& t, Width w = widest());

// A white picture held as its alpha alone, under one tint: the strongest alpha the tint leaves
// clear, and each alpha's tinted, premultiplied colour (worked out when a narrow unit asks).
struct MaskTint {
  explicit MaskTint(uint32_t rgba);
  uint32_t rgba;
  uint8_t faint;
  const uint32_t* over() const;

 private:
  mutable uint32_t over_[256];
  mutable bool made_ = false;
};
void maskRun(const uint8_t* m, uint32_t* dst, int n, const MaskTint& t, Width w = widest());
// A run of one colour (the tint, its alpha the fill's) over the target's pixels.
void fillRun(uint32_t* dst, int n, const MaskTint& t, Width w = widest());

}  // namespace eg::blend
