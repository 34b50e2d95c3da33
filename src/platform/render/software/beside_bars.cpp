// The bars beside the picture, kept on the target from frame to frame: a frame draws again only
// the part of a bar that a mirrored part left or reached, or the whole bar when its parts came
// or went, the target lost it (an advertisement over the screen, a frame drawn the plain way) or
// the screen changed.
#include <algorithm>
#include <cmath>

#include "platform/render/software/compositor.h"

namespace eg {

namespace {

// Where a draw may change the target: its rectangle turned about its centre, and a pixel or two
// of filtering around it.
SDL_Rect footprint(const SpriteDraw& d) {
  float x0 = d.dst.x, y0 = d.dst.y, x1 = d.dst.x + d.dst.w, y1 = d.dst.y + d.dst.h;
  if (d.angle != 0) {
    const double rad = double(d.angle) * 3.14159265358979323846 / 180.0;
    const float c = float(std::cos(rad)), s = float(std::sin(rad));
    const float px = d.dst.x + d.center.x, py = d.dst.y + d.center.y;
    x0 = y0 = 1e9f;
    x1 = y1 = -1e9f;
    for (const SDL_FPoint p : {SDL_FPoint{d.dst.x, d.dst.y}, SDL_FPoint{d.dst.x + d.dst.w, d.dst.y},
                               SDL_FPoint{d.dst.x, d.dst.y + d.dst.h}, SDL_FPoint{d.dst.x + d.dst.w, d.dst.y + d.dst.h}}) {
      const float dx = p.x - px, dy = p.y - py;
      const float qx = px + dx * c - dy * s, qy = py + dx * s + dy * c;
      x0 = std::min(x0, qx);
      y0 = std::min(y0, qy);
      x1 = std::max(x1, qx);
      y1 = std::max(y1, qy);
    }
  }
  const int ix = int(std::floor(x0)) - 2, iy = int(std::floor(y0)) - 2;
  return {ix, iy, int(std::ceil(x1)) + 2 - ix, int(std::ceil(y1)) + 2 - iy};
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

}  // namespace eg
