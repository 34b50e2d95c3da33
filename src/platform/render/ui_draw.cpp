// The UI pass: texts, images and sliders, on a canvas (reference pixels) or in world space.
#include <algorithm>
#include <cmath>

#include "platform/render/renderer_impl.h"
#include "platform/render/software/compositor.h"
#include "platform/scene/scene.h"

namespace eg {

// Gives the screen rectangle, the pivot measured from its top-left corner, and the angle for SDL.
// In a 1920x1080 viewport at 0,0 with uiScale 1, a 100x100 element with anchor and pivot 0.5 and
// offset (0, 100) has its pivot at (960, 440), so its rectangle starts at (910, 390).
Renderer::Impl::Placed Renderer::Impl::place(const UIElement& e, const DrawItem& item, const View& v) const {
  Placed out{};
  float w, h;
  SDL_FPoint at;
  // fill counts only under a canvas; offset, scale and pivot are then ignored too.
  if (item.canvas && e.fill) {
    out.rect = {v.x, v.y, v.w, v.h};
    out.pivot = {v.w * 0.5f, v.h * 0.5f};
    out.angle = 0;
    return out;
  }
  if (item.canvas) {
    w = std::abs(e.size.x * item.scale.x) * v.uiScale;
    h = std::abs(e.size.y * item.scale.y) * v.uiScale;
    // Anchor and offset count upwards while screen y grows downwards, hence 1 - anchor.y and the
    // minus.
    at = {v.x + e.anchor.x * v.w + item.offset.x * v.uiScale, v.y + (1 - e.anchor.y) * v.h - item.offset.y * v.uiScale};
    out.angle = 0;
  } else {
    const GameObject& o = e.object();
    const Vec2 s = o.lossyScale();
    const float unit = 0.01f * v.ppu;   // one reference pixel in world space
    w = std::abs(e.size.x * s.x) * unit;
    h = std::abs(e.size.y * s.y) * unit;
    at = v.toScreen(o.position().xy());
    out.angle = -o.angle();
  }
  out.pivot = {e.pivot.x * w, (1 - e.pivot.y) * h};
  out.rect = {at.x - out.pivot.x, at.y - out.pivot.y, w, h};
  return out;
}

static void setColor(SDL_Renderer* r, const Color& c, float alpha = 1) {
  SDL_SetRenderDrawColor(r, colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a * alpha));
}

static void modulate(SDL_Texture* t, const Color& c, float alpha = 1) {
  SDL_SetTextureColorMod(t, colorByte(c.r), colorByte(c.g), colorByte(c.b));
  SDL_SetTextureAlphaMod(t, colorByte(c.a * alpha));
}

void Renderer::Impl::drawImage(const Image& im, const DrawItem& item, const View& v) {
  Placed p = place(im, item, v);
  const float amount = im.filled ? std::clamp(im.fillAmount, 0.0f, 1.0f) : 1.0f;
  if (amount <= 0 || p.rect.w <= 0 || p.rect.h <= 0 || colorByte(im.color.a) == 0) return;
  // Only the right side is cut, so the pivot, measured from the left edge, still holds for the
  // shorter rectangle.
  SDL_FRect dst{p.rect.x, p.rect.y, p.rect.w * amount, p.rect.h};
  Compositor* c = shortcut();
  if (im.sprite) {
    RasterEntry* e = spriteRaster(*im.sprite);
    if (!e || !ensurePixels(*e)) return;
    // The source is cut by the same share, so the picture is cropped and not squeezed: 64 columns
    // at 0.25 give 16. A tiny amount still keeps one column.
    const SDL_Rect src{0, 0, std::max(1, int(std::lround(float(e->w) * amount))), e->h};
    const uint32_t rgba = uint32_t(colorByte(im.color.r)) << 24 | uint32_t(colorByte(im.color.g)) << 16 |
                          uint32_t(colorByte(im.color.b)) << 8 | colorByte(im.color.a);
    // SDL draws only what the compositor declines.
    if (!(c && c->image(*e, src, dst, p.angle, p.pivot, amount, rgba))) {
      if (SDL_Texture* tex = textureOf(*e)) {
        modulate(tex, im.color);
        SDL_RenderCopyExF(sdl, tex, &src, &dst, p.angle, &p.pivot, SDL_FLIP_NONE);
      }
    }
  } else {
    const SDL_Color col{colorByte(im.color.r), colorByte(im.color.g), colorByte(im.color.b), colorByte(im.color.a)};
    if (!(c && c->fill(dst, col))) {
      SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
      setColor(sdl, im.color);
      SDL_RenderFillRectF(sdl, &dst);
    }
  }
  ++stats.drawn;
  if (!im.fill) laid.push_back({&im.object(), dst.x, dst.y, dst.w, dst.h, Renderer::LaidKind::Image});
}

// Leaves out the last row and the last column, and stops at the first pixel elsewhere that is not
// opaque. Formats other than ARGB8888 give false.
bool opaqueButEdges(SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  SDL_LockSurface(s);
  bool all = true;
  for (int y = 0; y + 1 < s->h && all; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
    for (int x = 0; x + 1 < s->w; ++x)
      if ((row[x] >> 24) != 0xff) { all = false; break; }
  }
  SDL_UnlockSurface(s);
  return all;
}

void Renderer::Impl::drawSlider(const Slider& s, const DrawItem& item, const View& v) {
  Placed p = place(s, item, v);
  // Of the slider's own color only the alpha counts, as a factor: 0.8 with 0.5 gives 0.4.
  auto fill = [&](const SDL_FRect& r, const Color& c) {
    if (colorByte(c.a * s.color.a) == 0) return;
    Compositor* shortcuts = shortcut();
    if (shortcuts && shortcuts->fill(r, {colorByte(c.r), colorByte(c.g), colorByte(c.b), colorByte(c.a * s.color.a)})) return;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    setColor(sdl, c, s.color.a);
    SDL_RenderFillRectF(sdl, &r);
  };
  fill(p.rect, s.backgroundColor);
  // A value of 30 in 0..120 gives 0.25, so 50 pixels of a bar 200 wide are filled. An empty range
  // gives 0 and leaves just the background.
  const float f = std::clamp(s.normalized(), 0.0f, 1.0f);
  if (f > 0) fill({p.rect.x, p.rect.y, p.rect.w * f, p.rect.h}, s.fillColor);
  ++stats.drawn;
}

void Renderer::Impl::drawText(const Text& t, const DrawItem& item, const View& v) {
  if (t.text.empty() || colorByte(t.color.a) == 0) return;
  float unit, sx;
  if (item.canvas) {
    unit = v.uiScale * std::abs(item.scale.y);
    sx = v.uiScale * std::abs(item.scale.x);
  } else {
    Vec2 s = t.object().lossyScale();
    unit = 0.01f * v.ppu * std::abs(s.y);
    sx = 0.01f * v.ppu * std::abs(s.x);
  }
  // Vertical scale sets the glyph size, horizontal scale the wrap width: fontSize 48 at unit 0.5
  // is 24 pixels.
  const int pixelSize = int(std::lround(t.fontSize * unit));
  if (pixelSize < 1) return;
  const int wrap = std::max(0, int(std::lround(t.size.x * sx)));
  TextTextures* tt = textTextures(t, pixelSize, wrap);
  if (!tt || !tt->fill) return;
  Placed p = place(t, item, v);
  // The textures carry a margin of pad on each side. Alignment goes by the size without it, and
  // dst adds it back.
  const float cw = float(tt->w - 2 * tt->pad), ch = float(tt->h - 2 * tt->pad);
  float x = p.rect.x;
  if (t.align == TextAlign::Center) x += (p.rect.w - cw) * 0.5f;
  if (t.align == TextAlign::Right) x += p.rect.w - cw;
  const float y = p.rect.y + (p.rect.h - ch) * 0.5f;
  SDL_FRect dst{x - float(tt->pad), y - float(tt->pad), float(tt->w), float(tt->h)};
  // SDL turns a copy about a point measured from its destination's corner, so the element's pivot
  // is converted to that.
  SDL_FPoint center{p.rect.x + p.pivot.x - dst.x, p.rect.y + p.pivot.y - dst.y};
  Compositor* c = shortcut();
  auto copy = [&](SDL_Texture* tex, const Coverage& cover, const SDL_FRect& at, const Color& col, float alpha) {
    const uint32_t rgba = uint32_t(colorByte(col.r)) << 24 | uint32_t(colorByte(col.g)) << 16 |
                          uint32_t(colorByte(col.b)) << 8 | colorByte(col.a * alpha);
    if (c && c->text(tex, cover, tt->w, tt->h, at, p.angle, center, rgba)) return;
    modulate(tex, col, alpha);
    SDL_RenderCopyExF(sdl, tex, nullptr, &at, p.angle, &center, SDL_FLIP_NONE);
  };
  if (t.shadow) {
    // 48 pixels give 2.88, rounded to 3; small text still gets 1.
    const float d = std::max(1.0f, std::round(float(pixelSize) * 0.06f));
    // The centre moves along with the rectangle, so the shadow of turned text still falls
    // down-right on the screen.
    copy(tt->fill, tt->fillCoverage, {dst.x + d, dst.y + d, dst.w, dst.h}, t.outlineColor, t.color.a);
  }
  if (tt->outline) copy(tt->outline, tt->outlineCoverage, dst, t.outlineColor, t.color.a);
  copy(tt->fill, tt->fillCoverage, dst, t.color, 1);
  ++stats.drawn;
  laid.push_back({&t.object(), x, y, cw, ch, Renderer::LaidKind::Text});
}

}  // namespace eg
