// The tiles a frame drew over the composed backdrop. Every way a drawn part reaches the target
// marks what it may change: the direct blits where they land, fills, and SDL's own copies, turns
// and shapes by their bounds; anything else (the advertising window) marks the whole screen.
#include <algorithm>
#include <cmath>

#include "platform/render/software/compositor.h"

namespace eg {

void DirtyTiles::beginFrame(int width, int height) {
  if (width != w || height != h) {
    w = width;
    h = height;
    cols = (w + kTile - 1) / kTile;
    rows = (h + kTile - 1) / kTile;
    now.assign(size_t(cols) * size_t(rows), 0);
    last = now;
    lastValid = false;
    return;
  }
  std::swap(now, last);
  std::fill(now.begin(), now.end(), uint8_t(0));
}

void DirtyTiles::touch(const SDL_Rect& r) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0), x1 = std::min(r.x + r.w, w), y1 = std::min(r.y + r.h, h);
  if (x0 >= x1 || y0 >= y1) return;
  const int c0 = x0 / kTile, c1 = (x1 - 1) / kTile, r0 = y0 / kTile, r1 = (y1 - 1) / kTile;
  for (int row = r0; row <= r1; ++row) {
    uint8_t* line = now.data() + size_t(row) * size_t(cols);
    std::fill(line + c0, line + c1 + 1, uint8_t(1));
  }
}

const std::vector<SDL_Rect>& DirtyTiles::lastSpans() {
  spans.clear();
  open.clear();   // runs of the rows above that may still grow down, left to right
  for (int row = 0; row < rows; ++row) {
    const uint8_t* line = last.data() + size_t(row) * size_t(cols);
    const int y = row * kTile, tall = std::min(kTile, h - y);
    next.clear();
    size_t i = 0;   // the open runs left of here are finished or taken
    for (int c = 0; c < cols;) {
      if (!line[c]) {
        ++c;
        continue;
      }
      const int from = c;
      while (c < cols && line[c]) ++c;
      SDL_Rect run{from * kTile, y, std::min(c * kTile, w) - from * kTile, tall};
      while (i < open.size() && open[i].x < run.x) spans.push_back(open[i++]);
      if (i < open.size() && open[i].x == run.x && open[i].w == run.w) {
        run = open[i++];
        run.h += tall;
      }
      next.push_back(run);
    }
    while (i < open.size()) spans.push_back(open[i++]);
    std::swap(open, next);
  }
  spans.insert(spans.end(), open.begin(), open.end());
  return spans;
}

namespace {

struct Edges {
  float x0, y0, x1, y1;
};

// The edges, on the screen, of r turned by degrees about r's corner plus center.
Edges turnedBox(const SDL_FRect& r, double degrees, SDL_FPoint center) {
  if (degrees == 0) return {r.x, r.y, r.x + r.w, r.y + r.h};
  const double rad = degrees * 3.14159265358979323846 / 180.0;
  const float c = float(std::cos(rad)), s = float(std::sin(rad));
  const float px = r.x + center.x, py = r.y + center.y;
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const SDL_FPoint p : {SDL_FPoint{r.x, r.y}, SDL_FPoint{r.x + r.w, r.y}, SDL_FPoint{r.x, r.y + r.h},
                             SDL_FPoint{r.x + r.w, r.y + r.h}}) {
    const float dx = p.x - px, dy = p.y - py;
    const float qx = px + dx * c - dy * s, qy = py + dx * s + dy * c;
    x0 = std::min(x0, qx);
    y0 = std::min(y0, qy);
    x1 = std::max(x1, qx);
    y1 = std::max(y1, qy);
  }
  return {x0, y0, x1, y1};
}

// e grown to whole pixels and by margin on every side.
SDL_Rect widened(const Edges& e, int margin) {
  const int ix = int(std::floor(e.x0)) - margin, iy = int(std::floor(e.y0)) - margin;
  return {ix, iy, int(std::ceil(e.x1)) + margin - ix, int(std::ceil(e.y1)) + margin - iy};
}

}  // namespace

SDL_Rect footprint(const SpriteDraw& d) {
  // A turned copy's canvas is centred on whole pixels and a pixel wider than the turn each side.
  constexpr int kMargin = 3;
  return widened(turnedBox(d.dst, double(d.angle), d.center), kMargin);
}

void Compositor::touched(const SDL_FRect& r, double degrees, SDL_FPoint center) {
  if (!software_ || SDL_GetRenderTarget(sdl_)) return;
  dirty_.touch(widened(turnedBox(r, degrees, center), 2));
}

}  // namespace eg
