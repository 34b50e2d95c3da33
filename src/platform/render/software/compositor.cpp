// The compositor's frame and its answer at each kind of draw (see compositor.h).
#include "platform/render/software/compositor.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ui.h"
#include "platform/scene/scene.h"

namespace eg {

namespace {

// Whether turning the square raster a quarter turn gives the same picture (colours weighed by
// their cover, so what is invisible does not count). The SVG rasteriser's edges are not exactly
// symmetric: a few pixels may be some shades apart, none as far as a visible difference.
static bool quarterTurnSymmetric(SDL_Surface* s) {
  if (s->w != s->h || s->w < 8 || s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  constexpr int kFew = 8, kMost = 24;   // shades
  SDL_LockSurface(s);
  const int n = s->w;
  auto at = [&](int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
  };
  int apart = 0;   // pixels more than a few shades apart: at most one in 64
  bool same = true;
  for (int y = 0; y < n && same; ++y)
    for (int x = 0; x < n && same; ++x) {
      const uint32_t a = at(x, y), b = at(n - 1 - y, x);
      const int aa = int(a >> 24), ba = int(b >> 24);
      int d = std::abs(aa - ba);
      for (int sh = 0; sh < 24; sh += 8) d = std::max(d, std::abs(int((a >> sh) & 255) * aa - int((b >> sh) & 255) * ba) / 255);
      apart += d > kFew;
      same = d <= kMost && apart * 64 <= n * n;
    }
  SDL_UnlockSurface(s);
  return same;
}

}  // namespace

Compositor::Compositor(Renderer::Impl& renderer, bool software) : r_(renderer), software_(software), sdl_(renderer.sdl) {}

Compositor::~Compositor() {
  releaseTurned();
  releaseBackdrop();
}

void Compositor::beginFrame() {
  dirty_.beginFrame(r_.width, r_.height);
  dirty_.down = false;
  bars_.kept = false;
  ++frames_;
}

void Compositor::screenCleared() {
  dirty_.lastValid = false;
  bars_.invalidate();
}

void Compositor::overlaid() {
  dirty_.touchAll();
  bars_.kept = false;
}

void Compositor::endFrame() {
  if (r_.hasView) packIdle();
  // The next frame may copy the backdrop back only where this one drew over it.
  SDL_Surface* onto = directSurface();
  dirty_.lastValid = dirty_.down && onto;
  dirty_.lastVersion = backdrop_.version;
  dirty_.lastPixels = onto ? onto->pixels : nullptr;
  bars_.valid = bars_.kept && onto;
  bars_.pixels = dirty_.lastPixels;
}

void Compositor::targetChanged() {
  dirty_.lastValid = false;
  bars_.invalidate();
}

void Compositor::forgetBackdropDraws() {
  bars_.invalidate();   // its draws named rasters that may be gone too
  backdrop_.forget();
}

RasterEntry* Compositor::coverRaster(const Sprite& s, size_t at) {
  if (r_.rasters.count(rasterKey(s, r_.ppu))) return r_.spriteRaster(s);
  // A small copy first: what it hides goes before the full-size picture takes its memory. (If
  // the full size should not hide after all, what went is made again as it is drawn.)
  SDL_Surface* probe = Renderer::rasterise(s, 64.0f / std::max({s.size.x, s.size.y, 1e-3f}));
  const bool hides = probe && opaqueButEdges(probe);
  if (probe) SDL_FreeSurface(probe);
  if (hides) {
    for (size_t i = at; i < r_.items.size(); ++i) {
      const Sprite* over = nullptr;
      if (r_.items[i].kind == DrawKind::Sprite) over = static_cast<const SpriteRenderer*>(r_.items[i].comp)->sprite;
      else if (r_.items[i].kind == DrawKind::Image) over = static_cast<const Image*>(r_.items[i].comp)->sprite;
      if (!over) continue;
      if (auto it = r_.rasters.find(rasterKey(*over, r_.ppu)); it != r_.rasters.end()) it->second.frame = r_.frame;
    }
    r_.releaseUndrawn();
  }
  return r_.spriteRaster(s);
}

size_t Compositor::firstSeen() {
  for (size_t i = r_.items.size(); i-- > 0;) {
    const DrawItem& it = r_.items[i];
    if (it.kind != DrawKind::Image || !it.canvas) continue;
    const auto& im = *static_cast<const Image*>(it.comp);
    if (!im.fill || !im.sprite || colorByte(im.color.a) != 255 || (im.filled && im.fillAmount < 1)) continue;
    RasterEntry* e = coverRaster(*im.sprite, i);
    if (!e) continue;
    if (!e->opaque && !e->opaqueInside) continue;
    // Where drawImage puts it: centred at its own size when near the view's, else stretched over it.
    const SDL_FRect r = r_.place(im, it, r_.view).rect;
    const int dw = int(r.w), dh = int(r.h);
    SDL_Rect put{int(r.x), int(r.y), dw, dh};
    if (std::abs(dw - e->w) <= 2 && std::abs(dh - e->h) <= 2) {
      const SDL_Rect at{int(r.x) + (dw - e->w) / 2, int(r.y) + (dh - e->h) / 2, e->w, e->h};
      if (!SDL_IntersectRect(&put, &at, &put)) continue;
    }
    SDL_Rect both;
    if (SDL_IntersectRect(&put, &r_.clipRect, &both) && SDL_RectEquals(&both, &r_.clipRect)) return i;
  }
  return 0;
}

bool Compositor::sprite(const SpriteDraw& d) {
  RasterEntry& e = *d.raster;
  if (!e.pieces.empty() && d.flip == 0 && d.angle == 0 && int(d.dst.w) == e.w && int(d.dst.h) == e.h &&
      blitPieces(e, int(d.dst.x), int(d.dst.y), d.rgba)) {
    ++r_.stats.drawn;
    return true;
  }
  if (!ensurePixels(e)) return true;   // nothing left to draw it from
  SDL_Texture* tex = e.texture;   // null for a mask until it is drawn another way
  int flip = d.flip;
  // A layer over a good part of the view (the sky beside the picture) is mirrored straight onto
  // the target: a copy of it would be kept for the scene's whole life.
  const bool large = int64_t(e.w) * e.h * 4 >= int64_t(r_.clipRect.w) * r_.clipRect.h;
  if (software_ && flip != 0 && d.angle == 0 && large && !e.flipped[flip - 1] && int(d.dst.w) == e.w &&
      int(d.dst.h) == e.h && scaleOnto(e, e.w, e.h, int(d.dst.x), int(d.dst.y), flip, d.rgba)) {
    ++r_.stats.drawn;
    return true;
  }
  // Mirrored copies are made once; SDL's software renderer would rotate the surface every draw.
  if (software_ && flip != 0 && d.angle == 0) {
    if (SDL_Texture* f = flippedTexture(e, flip)) { tex = f; flip = 0; }
  }
  if (software_ && d.angle != 0 && turnedSprite(e, d)) {
    ++r_.stats.drawn;
    return true;
  }
  // Tinted, translucent or soft-edged rasters at their own size: blended here, not by SDL's slow path.
  if (software_ && flip == 0 && d.angle == 0 && !(e.opaque && d.rgba == 0xffffffffu) && int(d.dst.w) == e.w &&
      int(d.dst.h) == e.h &&
      (tex == e.texture && !e.mask.empty()
           ? blitMask(e, e.w, e.h, int(d.dst.x), int(d.dst.y), d.rgba)
           : blitDirect(tex, e.coverage[tex == e.texture ? 0 : d.flip], e.w, e.h, int(d.dst.x), int(d.dst.y), d.rgba))) {
    ++r_.stats.drawn;
    return true;
  }
  if (d.angle == 0 && blitScaled(e, int(d.dst.w), int(d.dst.h), int(d.dst.x), int(d.dst.y), d.flip, d.rgba)) {
    ++r_.stats.drawn;
    return true;
  }
  if (!tex && !(tex = textureOf(e))) return true;
  // An opaque raster is copied, not blended.
  r_.copy(tex, d, flip, e.opaque && Uint8(d.rgba) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  touched(d.dst, d.angle, d.center);
  ++r_.stats.drawn;
  return true;
}

bool Compositor::turnedSprite(RasterEntry& e, const SpriteDraw& d) {
  // A copy turned once per whole degree, placed where the turn about the pivot takes the image's centre.
  const int degrees = (int(std::lround(d.angle)) % 360 + 360) % 360;   // one copy an angle, whichever way it turns
  const int w = int(std::lround(d.dst.w)), h = int(std::lround(d.dst.h));
  if (w <= 0 || h <= 0 || degrees == 0 || w >= 4096 || h >= 4096) return false;
  // A picture that a quarter turn leaves as it was needs copies for one quarter only.
  const int copyDegrees = e.quarterTurn && w == h ? (degrees % 90 + 90) % 90 : degrees;
  const float rad = float(degrees) * 3.14159265f / 180.0f, c = std::cos(rad), s = std::sin(rad);
  const float px = d.dst.x + d.center.x, py = d.dst.y + d.center.y;
  const float ox = d.dst.x + d.dst.w / 2 - px, oy = d.dst.y + d.dst.h / 2 - py;
  const float cx = px + ox * c - oy * s, cy = py + ox * s + oy * c;
  // A part whose copies go unused (it turns to a new angle before one is drawn again) is turned
  // straight onto the target at its own size.
  Turned* t = keptTurned({&e, int16_t(w), int16_t(h), int16_t(copyDegrees), uint8_t(d.flip)});
  if (!t && directly(e) && w == e.w && h == e.h && turnOnto(e, copyDegrees, d.flip, cx, cy, d.rgba)) return true;
  if (!t || !t->texture) t = t ? nullptr : turnedTexture(e, w, h, copyDegrees, d.flip);
  if (!t) return false;
  const SDL_FRect at{cx - float(t->w) / 2, cy - float(t->h) / 2, float(t->w), float(t->h)};
  t->used = frames_;
  if (blitDirect(t->texture, t->coverage, t->keptW, t->keptH, int(at.x) + t->x, int(at.y) + t->y, d.rgba)) return true;
  SDL_SetTextureColorMod(t->texture, Uint8(d.rgba >> 24), Uint8(d.rgba >> 16), Uint8(d.rgba >> 8));
  SDL_SetTextureAlphaMod(t->texture, Uint8(d.rgba));
  const SDL_FRect kept{at.x + float(t->x), at.y + float(t->y), float(t->keptW), float(t->keptH)};
  SDL_RenderCopyF(sdl_, t->texture, nullptr, &kept);
  touched(kept);
  return true;
}

bool Compositor::blitScaled(RasterEntry& e, int w, int h, int x, int y, int flip, uint32_t rgba) {
  if (!software_ || (w == e.w && h == e.h) || w <= 0 || h <= 0 || w >= 4096 || h >= 4096) return false;
  // A size not drawn lately (a ship shrinking into the distance takes a new one every frame) is
  // stretched straight onto the target; the copy is made when the size comes again.
  const TurnedKey key{&e, int16_t(w), int16_t(h), 0, uint8_t(flip)};
  Turned* t = keptTurned(key);
  if (!t && (directly(e) || !seenBefore(key)) && scaleOnto(e, w, h, x, y, flip, rgba)) return true;
  if (!t || !t->texture) t = t ? nullptr : turnedTexture(e, w, h, 0, flip);
  if (!t) return false;
  t->used = frames_;
  return blitDirect(t->texture, t->coverage, t->keptW, t->keptH, x - (t->w - w) / 2 + t->x, y - (t->h - h) / 2 + t->y, rgba);
}

bool Compositor::seenBefore(const TurnedKey& key) {
  constexpr uint32_t kLately = 120;   // frames
  Sighting& s = sightings_[TurnedKeyHash()(key) % kSightings];
  const bool seen = s.key == key && frames_ - s.frame <= kLately;
  s.key = key;
  s.frame = frames_;
  return seen;
}

bool Compositor::image(RasterEntry& e, const SDL_Rect& src, const SDL_FRect& dst, float angle, SDL_FPoint pivot,
                       float amount, uint32_t rgba) {
  // A raster a pixel or two off its rectangle (both rounded from other units) is copied at its
  // own size, centred, rather than stretched through a temporary surface.
  const int dw = int(dst.w), dh = int(dst.h);
  const bool near = std::abs(dw - src.w) <= 2 && std::abs(dh - src.h) <= 2;
  const bool direct = software_ && angle == 0;
  const int ax = int(dst.x) + (amount < 1 ? 0 : (dw - src.w) / 2), ay = int(dst.y) + (dh - src.h) / 2;
  if (direct && near &&
      (e.mask.empty() ? blitDirect(e.texture, e.coverage[0], src.w, src.h, ax, ay, rgba) : blitMask(e, src.w, src.h, ax, ay, rgba)))
    return true;
  if (direct && !near && amount >= 1 &&
      (blitScaledMask(e, dw, dh, int(dst.x), int(dst.y), rgba) || blitScaled(e, dw, dh, int(dst.x), int(dst.y), 0, rgba)))
    return true;
  touched(dst, angle, pivot);
  return false;
}

bool Compositor::text(SDL_Texture* tex, const Coverage& c, int w, int h, const SDL_FRect& at, float angle,
                      SDL_FPoint center, uint32_t rgba) {
  // Unturned texts are blended directly, as SDL would at that size.
  if (software_ && angle == 0 && blitDirect(tex, c, w, h, int(at.x), int(at.y), rgba)) return true;
  touched(at, angle, center);
  return false;
}

void Compositor::line(const SDL_FRect& bounds) { touched(bounds); }

void Compositor::filled(const SDL_FRect& area) { touched(area); }

bool Compositor::hold(RasterEntry& e, SDL_Surface* surface, Coverage* known) {
  e.quarterTurn = software_ && quarterTurnSymmetric(surface);
  if (software_ && !e.opaque && e.mask.take(surface)) {
    if (known) {
      e.coverage[0] = std::move(*known);
      return true;
    }
    SDL_LockSurface(surface);
    e.coverage[0].build(static_cast<const uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h);
    SDL_UnlockSurface(surface);
    return true;
  }
  return !e.opaque && cutIntoPieces(e, surface);
}

SDL_Texture* Compositor::readableTexture(SDL_Surface* surface, Coverage& coverage, Coverage* known) {
  // A texture whose pixels can be read, so tinted copies are blended directly.
  if (!software_ || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
  if (!t) return nullptr;
  SDL_LockSurface(surface);
  if (SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
  } else if (known) {
    coverage = std::move(*known);
  } else {
    coverage.build(static_cast<const uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h);
  }
  SDL_UnlockSurface(surface);
  return t;
}

}  // namespace eg
