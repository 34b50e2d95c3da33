// A turned or mirrored picture made here rather than by SDL. SDL's software turn of an unblended
// picture goes through a mask, two extra surfaces and three blits, 50 ns a pixel: a glow turning
// through its angles cost half a millisecond a frame, a mirrored car lifted away (shrinking every
// frame) most of a millisecond. Its result is the picture stretched to its drawn size (SDL's
// linear stretch), then turned about its centre (turn_rows.h), or mirrored; that is done here as
// SDL does it, so the pixels are SDL's. A part that keeps turning to new angles (a belt of
// spinning rocks) is turned straight onto the target, with no copy to make for each angle, and
// one drawn at a new size every frame (a ship shrinking into the distance) is stretched and
// blended straight onto it.
#include <algorithm>
#include <cmath>

#include "platform/render/software/blend_runs.h"
#include "platform/render/software/compositor.h"
#include "platform/render/software/turn_rows.h"

namespace eg {

void turnedCanvas(int w, int h, int degrees, int& tw, int& th) {
  // Room for the turned picture, with the image's centre at the canvas's centre on whole pixels.
  const double rad = double(degrees) * 3.14159265358979323846 / 180.0;
  const double c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
  tw = std::max(w, int(std::ceil(w * c + h * s))) + 2;
  th = std::max(h, int(std::ceil(w * s + h * c))) + 2;
  tw += (tw - w) & 1;
  th += (th - h) & 1;
}

const uint32_t* Compositor::turnSource(RasterEntry& e, int w, int h, int& stride) {
  SDL_Texture* tex = textureOf(e);
  if (!tex || e.coverage[0].rows.empty()) return nullptr;   // not a readable raster
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return nullptr;
  stride = pitch / 4;
  if (w == e.w && h == e.h) return static_cast<const uint32_t*>(pixels);
  // Stretched first, by SDL itself.
  stretched_.resize(size_t(w) * size_t(h));
  SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, e.w, e.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(stretched_.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Rect all{0, 0, w, h};
  const bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, &all) == 0;
  if (from) SDL_FreeSurface(from);
  if (to) SDL_FreeSurface(to);
  if (!ok) {
    SDL_UnlockTexture(tex);
    return nullptr;
  }
  stride = w;
  return stretched_.data();
}

bool Compositor::turnHere(RasterEntry& e, int w, int h, int tw, int th, int degrees, int flip, uint32_t* out) {
  // Quarter turns are SDL's exact copies of rows and columns: those stay with SDL.
  if ((degrees != 0 && degrees % 90 == 0) || w < 2 || h < 2) return false;
  int stride = 0;
  const uint32_t* src = turnSource(e, w, h, stride);
  if (!src) return false;
  const int offX = int(float(tw - w) / 2), offY = int(float(th - h) / 2);   // the picture on the canvas
  if (degrees == 0) {   // mirrored (or only stretched) onto the middle of the canvas
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = src + size_t(flip & SDL_FLIP_VERTICAL ? h - 1 - y : y) * size_t(stride);
      uint32_t* to = out + size_t(offY + y) * size_t(tw) + size_t(offX);
      if (flip & SDL_FLIP_HORIZONTAL) std::reverse_copy(row, row + w, to);
      else std::copy(row, row + w, to);
    }
  } else {
    const turn::Walk k = turn::Walk::of(w, h, degrees, flip);
    const int boxX = offX + k.left, boxY = offY + k.top;   // the turned box on the canvas
    for (int y = std::max(0, -boxY); y < std::min(k.boxH, th - boxY); ++y) {
      int fx = 0, fy = 0, from = std::max(0, -boxX), to = std::min(k.boxW, tw - boxX);
      k.rowStart(y, fx, fy);
      k.inside(fx, fy, from, to);
      turn::row(src, stride, k, fx + from * k.stepX, fy + from * k.stepY, to - from,
                out + size_t(boxY + y) * size_t(tw) + size_t(boxX + from));
    }
  }
  SDL_UnlockTexture(e.texture);
  return true;
}

bool Compositor::turnOnto(RasterEntry& e, int degrees, int flip, float cx, float cy, uint32_t rgba) {
  if (degrees % 90 == 0 || e.w < 2 || e.h < 2) return false;
  SDL_Surface* s = directSurface();
  if (!s) return false;
  // Where the turned copy's canvas would lie, centred on (cx, cy): the same pixels land where
  // they would from a copy.
  int tw = 0, th = 0;
  turnedCanvas(e.w, e.h, degrees, tw, th);
  const turn::Walk k = turn::Walk::of(e.w, e.h, degrees, flip);
  const int offX = int(float(tw - e.w) / 2) + k.left, offY = int(float(th - e.h) / 2) + k.top;
  const int boxX = int(cx - float(tw) / 2) + offX, boxY = int(cy - float(th) / 2) + offY;   // on the screen
  SDL_Rect area;
  if (!landing(boxX, boxY, k.boxW, k.boxH, area)) return true;
  int stride = 0;
  SDL_RenderFlush(sdl_);   // what was asked before lies under this
  const uint32_t* src = turnSource(e, e.w, e.h, stride);
  if (!src) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
    SDL_UnlockTexture(e.texture);
    return false;
  }
  if (turnedRow_.size() < size_t(k.boxW)) turnedRow_.resize(size_t(k.boxW));
  const blend::Tint t(rgba);
  // The canvas's bounds too, as the copy would have them.
  const int x0 = std::max(area.x - boxX, -offX), x1 = std::min(area.x + area.w - boxX, tw - offX);
  const int y0 = std::max(area.y - boxY, -offY), y1 = std::min(area.y + area.h - boxY, th - offY);
  for (int y = y0; y < y1; ++y) {
    int fx = 0, fy = 0, from = x0, to = x1;
    k.rowStart(y, fx, fy);
    k.inside(fx, fy, from, to);
    if (to <= from) continue;
    turn::row(src, stride, k, fx + from * k.stepX, fy + from * k.stepY, to - from, turnedRow_.data());
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(boxY + y) * size_t(s->pitch));
    blend::run(turnedRow_.data(), dst + boxX + from, to - from, t);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_UnlockTexture(e.texture);
  return true;
}

bool Compositor::scaleOnto(RasterEntry& e, int w, int h, int x, int y, int flip, uint32_t rgba) {
  SDL_Surface* s = directSurface();
  if (!s) return false;
  SDL_Rect area;
  if (!landing(x, y, w, h, area)) return true;
  int stride = 0;
  SDL_RenderFlush(sdl_);   // what was asked before lies under this
  const uint32_t* src = turnSource(e, w, h, stride);
  if (!src) return false;
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
    SDL_UnlockTexture(e.texture);
    return false;
  }
  const bool mirrorX = flip & SDL_FLIP_HORIZONTAL, mirrorY = flip & SDL_FLIP_VERTICAL;
  if (mirrorX && turnedRow_.size() < size_t(w)) turnedRow_.resize(size_t(w));
  const blend::Tint t(rgba);
  const int from = area.x - x, n = area.w;   // the picture's columns that land
  for (int row = area.y; row < area.y + area.h; ++row) {
    const int sy = mirrorY ? h - 1 - (row - y) : row - y;
    const uint32_t* line = src + size_t(sy) * size_t(stride);
    if (mirrorX) {
      std::reverse_copy(line + (w - from - n), line + (w - from), turnedRow_.data());
      line = turnedRow_.data();
    } else {
      line += from;
    }
    auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(row) * size_t(s->pitch));
    blend::run(line, dst + area.x, n, t);
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  SDL_UnlockTexture(e.texture);
  return true;
}

}  // namespace eg
