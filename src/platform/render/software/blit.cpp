// Tinted and translucent copies on the software renderer. SDL blends a texture that carries a
// colour or alpha modulation one pixel at a time through a generic path (the full-screen damage
// vignette cost milliseconds a frame) and scales through a temporary surface. This blends on the
// target's pixels itself, and only over the runs of each row where the raster shows something.
#include <algorithm>

#include "platform/render/software/blend_runs.h"
#include "platform/render/software/compositor.h"

namespace eg {

namespace {

// The runs of a picture whose alpha at (y, x) alphaAt gives.
template <class AlphaAt>
void buildRuns(Coverage& c, int w, int h, const AlphaAt& alphaAt) {
  auto& rows = c.rows;
  auto& runs = c.runs;
  constexpr auto kSolid = Coverage::kSolid;
  constexpr int kPiece = Coverage::kPiece, kGap = Coverage::kGap;
  rows.assign(size_t(h) + 1, 0);
  runs.clear();
  for (int y = 0; y < h; ++y) {
    rows[size_t(y)] = uint32_t(runs.size());
    for (int x = 0; x < w;) {
      while (x < w && alphaAt(y, x) == 0) ++x;
      if (x == w) break;
      const int start = x;
      const bool solid = alphaAt(y, x) == 255;
      uint32_t most = 0;
      // Translucent runs in short pieces, each with its strongest alpha: a faint tint skips the
      // pieces it would leave as they are.
      while (x < w && alphaAt(y, x) != 0 && (alphaAt(y, x) == 255) == solid && (solid || x - start < kPiece))
        most = std::max(most, alphaAt(y, x++));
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

}  // namespace

void Coverage::build(const uint32_t* pixels, int pitchPixels, int w, int h) {
  buildRuns(*this, w, h, [&](int y, int x) { return pixels[size_t(y) * size_t(pitchPixels) + size_t(x)] >> 24; });
}

void Coverage::buildAlpha(const uint8_t* alpha, int pitch, int w, int h) {
  buildRuns(*this, w, h, [&](int y, int x) { return uint32_t(alpha[size_t(y) * size_t(pitch) + size_t(x)]); });
}

namespace {

// The covered runs of source row sy within columns [x0, x1) that a draw of this alpha shows, as
// draw(from, to, solid): solid when plain (untinted) and opaque. Pieces of a kind that touch go
// as one run, since a soft edge is many short pieces.
template <class Draw>
void eachRun(const Coverage& c, int sy, int x0, int x1, uint32_t alpha, bool plain, Draw&& draw) {
  int from = 0, to = 0;
  bool solid = false;
  for (uint32_t k = c.rows[size_t(sy)]; k < c.rows[size_t(sy) + 1]; k += 3) {
    const int a = std::max(int(c.runs[k] & ~Coverage::kSolid), x0), b = std::min(int(c.runs[k + 1]), x1);
    if (a >= b || c.runs[k + 2] * alpha < 255) continue;   // nothing there, or too faint to change a shade
    const bool opaque = plain && (c.runs[k] & Coverage::kSolid);
    if (a != to || opaque != solid) {
      if (to > from) draw(from, to, solid);
      from = a;
      solid = opaque;
    }
    to = b;
  }
  if (to > from) draw(from, to, solid);
}

}  // namespace

bool Compositor::landing(int x, int y, int w, int h, SDL_Rect& area, bool mark) {
  SDL_Rect clip{0, 0, r_.width, r_.height};
  if (SDL_RenderIsClipEnabled(sdl_)) SDL_RenderGetClipRect(sdl_, &clip);
  const SDL_Rect at{x, y, w, h};
  if (!SDL_IntersectRect(&at, &clip, &area)) return false;
  if (mark) dirty_.touch(area);
  return true;
}

bool Compositor::blitDirect(SDL_Texture* tex, const Coverage& c, int srcW, int srcH, int x, int y, uint32_t rgba) {
  if (c.rows.size() < size_t(srcH) + 1) return false;
  SDL_Surface* s = directSurface();
  if (!s) return false;
  SDL_Rect area;
  if (!landing(x, y, srcW, srcH, area, false)) return true;   // marked run by run below
  void* pixels = nullptr;
  int pitch = 0;
  SDL_RenderFlush(sdl_);   // what was asked before lies under this
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
    SDL_UnlockTexture(tex);
    return false;
  }
  const blend::Tint t(rgba);
  const bool plain = rgba == 0xffffffffu;   // untinted: solid runs are plain copies
  const int x0 = area.x - x, x1 = x0 + area.w;   // source columns that land inside the clip
  for (int row = area.y; row < area.y + area.h; ++row) {
    const int sy = row - y;
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + size_t(sy) * size_t(pitch));
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(row) * size_t(s->pitch));
    eachRun(c, sy, x0, x1, t.a, plain, [&](int from, int to, bool solid) {
      dirty_.touchRow(row, x + from, x + to);
      if (solid) std::copy(src + from, src + to, dst + x + from);
      else blend::run(src + from, dst + x + from, to - from, t);
    });
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_UnlockTexture(tex);
  return true;
}

bool Compositor::blitMask(const RasterEntry& e, int srcW, int srcH, int x, int y, uint32_t rgba) {
  const Coverage& c = e.coverage[0];
  if (e.mask.empty() || c.rows.size() < size_t(srcH) + 1 || srcW > e.w || srcH > e.h) return false;
  SDL_Surface* s = directSurface();
  if (!s) return false;
  SDL_Rect area;
  if (!landing(x, y, srcW, srcH, area, false)) return true;   // marked run by run below
  SDL_RenderFlush(sdl_);   // what was asked before lies under this
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  const uint32_t ma = rgba & 255;
  const blend::MaskTint tint(rgba);
  const int x0 = area.x - x, x1 = x0 + area.w;   // source columns that land inside the clip
  for (int row = area.y; row < area.y + area.h; ++row) {
    const int sy = row - y;
    const uint8_t* src = e.mask.alpha.data() + size_t(sy) * size_t(e.w);
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(row) * size_t(s->pitch));
    eachRun(c, sy, x0, x1, ma, rgba == 0xffffffffu, [&](int from, int to, bool solid) {
      dirty_.touchRow(row, x + from, x + to);
      if (solid) std::fill(dst + x + from, dst + x + to, 0xffffffffu);
      else blend::maskRun(src + from, dst + x + from, to - from, tint);
    });
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

}  // namespace eg
