// Beside the picture: on a screen wider than the picture (play stays 16:9) the scene goes on as
// art instead of black bars. Its scenery (the drawing orders below the cars) is mirrored about
// the picture's edge at the picture's own scale, through the normal sprite draws, so it meets the
// picture without a seam wherever the scenery itself ends, then dimmed so the eye stays on play.
// The menu, kept whole on a screen narrower than 16:9, gets the same above and below it.
#include "platform/render/renderer_impl.h"
#include "platform/render/software/compositor.h"

namespace eg {

namespace {
constexpr int kSceneryBelowOrder = 400;   // backdrop, city and street; not cars, enemies or play
constexpr Uint8 kDim = 120;               // of 255: how much darker the sides are than the picture
}  // namespace

void Renderer::Impl::drawBeside(uint32_t background) {
  const SDL_Rect seen = view.clip();
  // Left, right, top, bottom: a picture kept whole on a narrower screen has its bars above and below.
  const SDL_Rect bars[4] = {{0, seen.y, seen.x, seen.h},
                            {seen.x + seen.w, seen.y, width - seen.x - seen.w, seen.h},
                            {0, 0, width, seen.y},
                            {0, seen.y + seen.h, width, height - seen.y - seen.h}};
  const View picture = view;
  const SDL_Rect pictureClip = clipRect;
  // The same world at the same scale and centre, as large as the screen.
  view.x = picture.x + picture.w * 0.5f - float(width) * 0.5f;
  view.w = float(width);
  view.halfW = view.w / (2 * view.ppu);
  view.y = picture.y + picture.h * 0.5f - float(height) * 0.5f;
  view.h = float(height);
  view.halfH = view.h / (2 * view.ppu);
  for (int side = 0; side < 4; ++side) {
    const SDL_Rect& bar = bars[side];
    if (bar.w <= 0 || bar.h <= 0) continue;
    const bool across = side < 2;   // mirrored left-right; else top-bottom
    const float edge = side == 0 ? float(seen.x) : side == 1 ? float(seen.x + seen.w) : side == 2 ? float(seen.y)
                                                                                                : float(seen.y + seen.h);
    clipRect = bar;
    SDL_RenderSetClipRect(sdl, &bar);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, Uint8(background >> 16), Uint8(background >> 8), Uint8(background), 255);
    SDL_RenderFillRect(sdl, &bar);
    for (const DrawItem& it : items) {
      if (it.band != 0 || it.order >= kSceneryBelowOrder) break;   // sorted: the rest lies above
      if (it.kind != DrawKind::Sprite) continue;
      SpriteDraw d;
      if (!spriteDraw(static_cast<const SpriteRenderer&>(*it.comp), d)) continue;
      if (across) {
        d.dst.x = 2 * edge - (d.dst.x + d.dst.w);
        d.center.x = d.dst.w - d.center.x;
        d.flip ^= SDL_FLIP_HORIZONTAL;
        if (d.dst.x > float(bar.x + bar.w) || d.dst.x + d.dst.w < float(bar.x)) continue;
      } else {
        d.dst.y = 2 * edge - (d.dst.y + d.dst.h);
        d.center.y = d.dst.h - d.center.y;
        d.flip ^= SDL_FLIP_VERTICAL;
        if (d.dst.y > float(bar.y + bar.h) || d.dst.y + d.dst.h < float(bar.y)) continue;
      }
      d.angle = -d.angle;
      issue(d);
    }
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, kDim);
    SDL_RenderFillRect(sdl, &bar);
    if (Compositor* c = shortcut()) c->filled(SDL_FRect{float(bar.x), float(bar.y), float(bar.w), float(bar.h)});
  }
  view = picture;
  clipRect = pictureClip;
  SDL_RenderSetClipRect(sdl, &clipRect);
}

}  // namespace eg
