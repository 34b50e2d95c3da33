// The bars beside the picture, kept on the target from frame to frame: a frame draws again only
// the part of a bar that a mirrored part left or reached, or the whole bar when its parts came
// or went, the target lost it (an advertisement over the screen, a frame drawn the plain way) or
// the screen changed.
#include <algorithm>

#include "platform/render/software/compositor.h"

namespace eg {

namespace {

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

}  // namespace eg
