// The bars beside the picture, kept on the target from frame to frame: a frame draws again only
// the part of a bar that a mirrored part left or reached, or the whole bar when its parts came
// or went, the target lost it (an advertisement over the screen, a frame drawn the plain way) or
// the screen changed.
#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/render/software/compositor.h"

namespace eg {

namespace {

// n pixels of src into dst in the opposite order: the bar left of the picture is its mirror image.
void reversed(const uint32_t* src, uint32_t* dst, int n) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {   // four at a time: one pixel at a time the copy cost more than the frame's blending
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + n - 4 - i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_shuffle_epi32(four, 0x1b));
  }
#endif
  for (; i < n; ++i) dst[i] = src[n - 1 - i];
}

void grow(SDL_Rect& area, const SDL_Rect& r) {
  if (area.w <= 0 || area.h <= 0) area = r;
  else SDL_UnionRect(&area, &r, &area);
}

// What moved in one bar: the footprints of the draws that differ, both where they were and
// where they are. False when the bar's draws are not the same parts in the same order.
bool moved(const std::vector<BesideDraw>& before, const std::vector<BesideDraw>& now, int side, SDL_Rect& area) {
  area = {};
  size_t i = 0, j = 0;
  for (;;) {
    while (i < before.size() && before[i].side != side) ++i;
    while (j < now.size() && now[j].side != side) ++j;
    if (i == before.size() || j == now.size()) return i == before.size() && j == now.size();
    const SpriteDraw &a = before[i].draw, &b = now[j].draw;
    if (a.raster != b.raster) return false;
    if (!(a == b)) {
      grow(area, footprint(a));
      grow(area, footprint(b));
    }
    ++i;
    ++j;
  }
}

}  // namespace

void Compositor::besideChanges(const SDL_Rect bars[4], uint32_t background, const std::vector<BesideDraw>& now,
                               SDL_Rect redraw[4]) {
  BesideBars& b = bars_;
  SDL_Surface* onto = directSurface();
  bool same = onto && b.valid && b.pixels == onto->pixels && b.background == background;
  for (int side = 0; side < 4 && same; ++side) same = SDL_RectEquals(&bars[side], &b.bars[side]);
  for (int side = 0; side < 4 && same; ++side) {
    SDL_Rect area;
    if (!moved(b.onTarget, now, side, area)) continue;   // drawn whole
    SDL_Rect cut{};
    redraw[side] = area.w > 0 && SDL_IntersectRect(&area, &bars[side], &cut) ? cut : SDL_Rect{};
  }
  b.onTarget.assign(now.begin(), now.end());
  std::copy(bars, bars + 4, b.bars);
  b.background = background;
  b.kept = onto != nullptr;
}

void Compositor::barsBlack() { bars_.invalidate(); }

bool Compositor::mirrorBar(const SDL_Rect& area, int side, const SDL_Rect& seen) {
  SDL_Surface* s = directSurface();
  if (!s) return false;
  SDL_RenderFlush(sdl_);   // the picture's scenery lies under this
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  auto row = [&](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch)); };
  if (side < 2) {
    const int edge = side == 0 ? seen.x : seen.x + seen.w;   // pixel x shows what 2 * edge - 1 - x does
    for (int y = area.y; y < area.y + area.h; ++y) {
      uint32_t* line = row(y);
      reversed(line + 2 * edge - area.x - area.w, line + area.x, area.w);
    }
  } else {
    const int edge = side == 2 ? seen.y : seen.y + seen.h;
    for (int y = area.y; y < area.y + area.h; ++y) std::copy_n(row(2 * edge - 1 - y) + area.x, area.w, row(y) + area.x);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

}  // namespace eg
