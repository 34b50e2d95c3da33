// A turned or mirrored copy made here rather than by SDL. SDL's software turn of an unblended
// picture goes through a mask, two extra surfaces and three blits, 50 ns a pixel: a glow turning
// through its angles cost half a millisecond a frame, a mirrored car lifted away (shrinking every
// frame) most of a millisecond. Its result is the picture stretched to its drawn size (SDL's
// linear stretch), then turned about its centre, each pixel interpolated from four in 16.16
// fixed point, or mirrored; that is done here as SDL does it, so the copy's pixels are SDL's.
#include <algorithm>
#include <cmath>

#include "platform/render/software/compositor.h"

namespace eg {

namespace {

// One channel of the four neighbours (c00 c01 / c10 c11) at the fraction (ex, ey), in SDL's order:
// along the rows first, each row's result cut to a byte.
inline uint32_t mix(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int ex, int ey, int shift) {
  const int a = int((c00 >> shift) & 255), b = int((c01 >> shift) & 255);
  const int c = int((c10 >> shift) & 255), d = int((c11 >> shift) & 255);
  const int top = ((((b - a) * ex) >> 16) + a) & 0xff, bottom = ((((d - c) * ex) >> 16) + c) & 0xff;
  return uint32_t(uint8_t((((bottom - top) * ey) >> 16) + top)) << shift;
}

}  // namespace

bool Compositor::turnHere(RasterEntry& e, int w, int h, int tw, int th, int degrees, int flip, uint32_t* out) {
  // Quarter turns are SDL's exact copies of rows and columns: those stay with SDL.
  if ((degrees != 0 && degrees % 90 == 0) || w < 2 || h < 2) return false;
  SDL_Texture* tex = textureOf(e);
  if (!tex || e.coverage[0].rows.empty()) return false;   // not a readable raster
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
  const uint32_t* src = static_cast<const uint32_t*>(pixels);
  int stride = pitch / 4;
  if (w != e.w || h != e.h) {   // stretched first, by SDL itself
    stretched_.resize(size_t(w) * size_t(h));
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(pixels, e.w, e.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(stretched_.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect all{0, 0, w, h};
    const bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, &all) == 0;
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    if (!ok) {
      SDL_UnlockTexture(tex);
      return false;
    }
    src = stretched_.data();
    stride = w;
  }
  const bool mirrorX = flip & SDL_FLIP_HORIZONTAL, mirrorY = flip & SDL_FLIP_VERTICAL;
  if (degrees == 0) {   // mirrored (or only stretched) onto the middle of the canvas
    const int offX = int(float(tw - w) / 2), offY = int(float(th - h) / 2);
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = src + size_t(mirrorY ? h - 1 - y : y) * size_t(stride);
      uint32_t* to = out + size_t(offY + y) * size_t(tw) + size_t(offX);
      if (mirrorX) std::reverse_copy(row, row + w, to);
      else std::copy(row, row + w, to);
    }
    SDL_UnlockTexture(tex);
    return true;
  }

  // The turned box: the corners' pixel centres turned about the picture's centre.
  const double cx = w / 2.0, cy = h / 2.0;
  const double rad = double(degrees) * (3.14159265358979323846 / 180.0), sn = std::sin(rad), cs = std::cos(rad);
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const auto& [px, py] : {std::pair{0.5, 0.5}, {w - 0.5, 0.5}, {0.5, h - 0.5}, {w - 0.5, h - 0.5}}) {
    const double dx = px - cx, dy = py - cy, qx = cs * dx - sn * dy + cx, qy = sn * dx + cs * dy + cy;
    x0 = std::min(x0, qx);
    x1 = std::max(x1, qx);
    y0 = std::min(y0, qy);
    y1 = std::max(y1, qy);
  }
  const int left = int(std::floor(x0)), top = int(std::floor(y0));
  const int boxW = int(std::ceil(x1)) - left, boxH = int(std::ceil(y1)) - top;
  // Each box pixel looks back into the picture (the turn is clockwise on screen).
  const int isin = int(-sn * 65536.0), icos = int(cs * 65536.0);
  const int icx = int(cx * 65536.0), icy = int(cy * 65536.0), half = 1 << 15;
  const int offX = int(float(tw - w) / 2) + left, offY = int(float(th - h) / 2) + top;   // the box on the canvas
  for (int y = 0; y < boxH; ++y) {
    const double sx = double(left) + 0.5 - cx, sy = double(top) + y + 0.5 - cy;
    int fx = int((icos * sx - isin * sy) + icx - half);
    int fy = int((isin * sx + icos * sy) + icy - half);
    const int oy = offY + y;
    for (int x = 0; x < boxW; ++x, fx += icos, fy += isin) {
      int px = fx >> 16, py = fy >> 16;
      if (mirrorX) px = w - 1 - px;
      if (mirrorY) py = h - 1 - py;
      if (px <= -1 || py <= -1 || px >= w - 1 || py >= h - 1) continue;   // SDL leaves the last row and column out
      const int ox = offX + x;
      if (ox < 0 || oy < 0 || ox >= tw || oy >= th) continue;
      const uint32_t* at = src + size_t(py) * size_t(stride) + size_t(px);
      uint32_t c00 = at[0], c01 = at[1], c10 = at[stride], c11 = at[stride + 1];
      if (mirrorX) {
        std::swap(c00, c01);
        std::swap(c10, c11);
      }
      if (mirrorY) {
        std::swap(c00, c10);
        std::swap(c01, c11);
      }
      const int ex = fx & 0xffff, ey = fy & 0xffff;
      out[size_t(oy) * size_t(tw) + size_t(ox)] = mix(c00, c01, c10, c11, ex, ey, 0) | mix(c00, c01, c10, c11, ex, ey, 8) |
                                                  mix(c00, c01, c10, c11, ex, ey, 16) | mix(c00, c01, c10, c11, ex, ey, 24);
    }
  }
  SDL_UnlockTexture(tex);
  return true;
}

}  // namespace eg
