// Beside the picture: on a screen wider than the picture (play stays 16:9) the scene goes on as
// art instead of black bars. Its scenery (the drawing orders below the cars) is mirrored about
// the picture's edge at the picture's own scale, through the normal sprite draws, so it meets the
// picture without a seam wherever the scenery itself ends, then dimmed so the eye stays on play.
// The menu, kept whole on a screen narrower than 16:9, gets the same above and below it.
// The compositor keeps what the bars show on the target: only where a mirrored part moved are
// they drawn again, and on the software target by copying the picture's own scenery mirrored
// once it is drawn (a pixel apart at most where a part sits between pixels).
#include <algorithm>

#include "platform/render/renderer_impl.h"
#include "platform/render/software/compositor.h"

namespace eg {

namespace {
constexpr int kSceneryBelowOrder = 400;   // backdrop, city and street; not cars, enemies or play
constexpr Uint8 kDim = 120;               // of 255: how much darker the sides are than the picture
}  // namespace

void Renderer::Impl::barRects(SDL_Rect bars[4]) const {
  const SDL_Rect seen = view.clip();
  // Left, right, top, bottom: a picture kept whole on a narrower screen has its bars above and below.
  bars[0] = {0, seen.y, seen.x, seen.h};
  bars[1] = {seen.x + seen.w, seen.y, width - seen.x - seen.w, seen.h};
  bars[2] = {0, 0, width, seen.y};
  bars[3] = {0, seen.y + seen.h, width, height - seen.y - seen.h};
}

void Renderer::Impl::drawBlackBars() {
  SDL_Rect bars[4];
  barRects(bars);
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(sdl, &bar);
  if (Compositor* c = shortcut()) c->barsBlack();
  SDL_RenderSetClipRect(sdl, &clipRect);
}

void Renderer::Impl::collectBeside(const SDL_Rect bars[4]) {
  const SDL_Rect seen = view.clip();
  const View picture = view;
  // The same world at the same scale and centre, as large as the screen.
  view.x = picture.x + picture.w * 0.5f - float(width) * 0.5f;
  view.w = float(width);
  view.halfW = view.w / (2 * view.ppu);
  view.y = picture.y + picture.h * 0.5f - float(height) * 0.5f;
  view.h = float(height);
  view.halfH = view.h / (2 * view.ppu);
  beside.clear();
  for (const DrawItem& it : items) {
    if (it.band != 0 || it.order >= kSceneryBelowOrder) break;   // sorted: the rest lies above
    if (it.kind != DrawKind::Sprite) continue;
    SpriteDraw d;
    if (!spriteDraw(static_cast<const SpriteRenderer&>(*it.comp), d)) continue;
    for (int side = 0; side < 4; ++side) {
      if (bars[side].w <= 0 || bars[side].h <= 0) continue;
      const bool across = side < 2;   // mirrored left-right; else top-bottom
      const float edge = side == 0 ? float(seen.x) : side == 1 ? float(seen.x + seen.w) : side == 2 ? float(seen.y)
                                                                                                  : float(seen.y + seen.h);
      SpriteDraw m = d;
      if (across) {
        m.dst.x = 2 * edge - (m.dst.x + m.dst.w);
        m.center.x = m.dst.w - m.center.x;
        m.flip ^= SDL_FLIP_HORIZONTAL;
      } else {
        m.dst.y = 2 * edge - (m.dst.y + m.dst.h);
        m.center.y = m.dst.h - m.center.y;
        m.flip ^= SDL_FLIP_VERTICAL;
      }
      m.angle = -m.angle;
      beside.push_back({side, m});
    }
  }
  view = picture;
}

size_t Renderer::Impl::sceneryMirrored() const {
  Compositor* c = shortcut();
  if (!c || !c->direct()) return 0;
  // Every bar reaches no further from the picture than the picture itself does.
  const SDL_Rect seen = view.clip();
  SDL_Rect bars[4];
  barRects(bars);
  for (int side = 0; side < 4; ++side)
    if (bars[side].w > 0 && bars[side].h > 0 && (side < 2 ? bars[side].w > seen.w : bars[side].h > seen.h)) return 0;
  // Only sprites are mirrored: anything else among the scenery would show in a copy of it.
  size_t end = 0;
  while (end < items.size() && items[end].band == 0 && items[end].order < kSceneryBelowOrder) {
    if (items[end].kind != DrawKind::Sprite) return 0;
    ++end;
  }
  return end;
}

void Renderer::Impl::besideRedraw(uint32_t background, SDL_Rect redraw[4]) {
  SDL_Rect bars[4];
  barRects(bars);
  collectBeside(bars);
  // What to draw again of each bar: all of it, but where the compositor knows the target still
  // shows the bar but for what moved.
  std::copy(bars, bars + 4, redraw);
  if (Compositor* c = shortcut()) c->besideChanges(bars, background, beside, redraw);
  bool still = true;
  for (int side = 0; side < 4; ++side) still &= redraw[side].w <= 0 || redraw[side].h <= 0;
  besideStill = still ? besideStill + 1 : 0;
}

void Renderer::Impl::mirrorBeside(const SDL_Rect redraw[4]) {
  Compositor* c = shortcut();
  const SDL_Rect seen = view.clip();
  for (int side = 0; side < 4; ++side) {
    const SDL_Rect& area = redraw[side];
    if (area.w <= 0 || area.h <= 0 || !c->mirrorBar(area, side, seen)) continue;
    clipRect = area;
    SDL_RenderSetClipRect(sdl, &area);
    const SDL_FRect areaF{float(area.x), float(area.y), float(area.w), float(area.h)};
    if (!c->fill(areaF, SDL_Color{0, 0, 0, kDim})) {
      SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, kDim);
      SDL_RenderFillRect(sdl, &area);
    }
  }
  clipRect = seen;
  SDL_RenderSetClipRect(sdl, &clipRect);
}

void Renderer::Impl::drawBeside(uint32_t background) {
  SDL_Rect redraw[4];
  besideRedraw(background, redraw);
  SDL_Rect bars[4];
  barRects(bars);
  Compositor* c = shortcut();
  for (int side = 0; side < 4; ++side) {
    const SDL_Rect& area = redraw[side];
    if (area.w <= 0 || area.h <= 0) continue;
    const SDL_FRect areaF{float(area.x), float(area.y), float(area.w), float(area.h)};
    clipRect = area;
    SDL_RenderSetClipRect(sdl, &area);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, Uint8(background >> 16), Uint8(background >> 8), Uint8(background), 255);
    SDL_RenderFillRect(sdl, &area);
    for (const BesideDraw& b : beside) {
      if (b.side != side) continue;
      const SpriteDraw& d = b.draw;
      // Left out where it cannot reach, along the mirrored axis (a turned part: the whole bar's).
      const SDL_Rect& reach = d.angle == 0 ? area : bars[side];
      if (side < 2 ? d.dst.x > float(reach.x + reach.w) || d.dst.x + d.dst.w < float(reach.x)
                   : d.dst.y > float(reach.y + reach.h) || d.dst.y + d.dst.h < float(reach.y))
        continue;
      issue(d);
    }
    if (!(c && c->fill(areaF, SDL_Color{0, 0, 0, kDim}))) {
      SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, kDim);
      SDL_RenderFillRect(sdl, &area);
    }
  }
  clipRect = view.clip();
  SDL_RenderSetClipRect(sdl, &clipRect);
}

}  // namespace eg
