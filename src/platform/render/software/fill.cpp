// Translucent fills on the software renderer: SDL blends a fill one pixel at a time through a
// generic path (a full-screen flash costs milliseconds); this does the same arithmetic on the
// target's pixels, several at a time, to the same values.
#include <algorithm>

#include "platform/render/software/blend_runs.h"
#include "platform/render/software/compositor.h"

namespace eg {

using blend::div255;

SDL_Surface* Compositor::directSurface() {
  if (!software_ || SDL_GetRenderTarget(sdl_)) return nullptr;
  SDL_Surface* s = r_.target ? r_.target : (r_.window ? SDL_GetWindowSurface(r_.window) : nullptr);
  if (!s || s->w != r_.width || s->h != r_.height) return nullptr;
  const Uint32 f = s->format->format;
  return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 ? s : nullptr;
}

bool Compositor::fill(const SDL_FRect& rect, SDL_Color c) {
  SDL_Surface* s = directSurface();
  if (!s) {
    touched(rect);
    return false;
  }
  const Uint32 f = s->format->format;
  // Where SDL would fill: the rectangle cut to whole pixels as it does, inside the clip.
  SDL_Rect r{int(rect.x), int(rect.y), std::max(int(rect.w), 1), std::max(int(rect.h), 1)};
  SDL_Rect clip{0, 0, r_.width, r_.height};
  if (SDL_RenderIsClipEnabled(sdl_)) SDL_RenderGetClipRect(sdl_, &clip);
  SDL_Rect area;
  if (!SDL_IntersectRect(&r, &clip, &area)) return true;
  dirty_.touch(area);
  SDL_RenderFlush(sdl_);   // what was asked before lies under the fill
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  const uint32_t a = c.a, inv = 255 - a;
  const uint32_t pr = div255(c.r * a), pg = div255(c.g * a), pb = div255(c.b * a);
  const bool alpha = f == SDL_PIXELFORMAT_ARGB8888;
  const blend::MaskTint tint(uint32_t(c.r) << 24 | uint32_t(c.g) << 16 | uint32_t(c.b) << 8 | c.a);
  for (int y = area.y; y < area.y + area.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch)) + area.x;
    if (alpha) {   // a covering mask blends as this loop does; a target without alpha keeps it clear
      blend::fillRun(row, area.w, tint);
      continue;
    }
    for (int x = 0; x < area.w; ++x) {
      const uint32_t p = row[x];
      const uint32_t nr = div255(inv * ((p >> 16) & 255)) + pr, ng = div255(inv * ((p >> 8) & 255)) + pg,
                     nb = div255(inv * (p & 255)) + pb;
      row[x] = nr << 16 | ng << 8 | nb;
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

}  // namespace eg
