// Sprite rasters: SVG at the density the camera gives, caption baked in, one texture per
// SVG + caption + pixel size, shared across sprites and scenes.
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/assets/file_read.h"
#include "platform/render/font.h"
#include "platform/services/heap.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/render/renderer_impl.h"
#include "platform/scene/scene.h"
#include "platform/render/svg_text.h"

namespace eg {

// What a texture may hold: a longer side is scaled down with its aspect kept, so a huge sprite or
// screen size never reaches the SVG rasteriser as gigabytes.
constexpr float kMaxRasterSide = 8192;

static float rasterScale(const Sprite& s, float ppu) {
  const float longest = std::max(s.size.x, s.size.y) * ppu;
  if (!std::isfinite(longest)) return 0.0f;   // a degenerate density: a 1-pixel raster
  return longest > kMaxRasterSide ? kMaxRasterSide / longest : 1.0f;
}
// Clamped before the conversion, so NaN or infinity (a degenerate camera) never reach lround.
static int pixels(float px, int lo, int hi) {
  if (!(px >= float(lo))) return lo;
  if (px > float(hi)) return hi;
  return int(std::lround(px));
}
static int rasterSide(float units, float ppu, float scale) { return pixels(units * ppu * scale, 1, int(kMaxRasterSide)); }
int rasterWidth(const Sprite& s, float ppu) { return rasterSide(s.size.x, ppu, rasterScale(s, ppu)); }
int rasterHeight(const Sprite& s, float ppu) { return rasterSide(s.size.y, ppu, rasterScale(s, ppu)); }

std::string rasterKey(const Sprite& s, float ppu) {
  std::string k = s.svg.string();
  k += '|';
  k += std::to_string(rasterWidth(s, ppu)) + 'x' + std::to_string(rasterHeight(s, ppu));
  if (!s.caption.empty()) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "|%.4g|%02x%02x%02x%02x|", s.captionSize, colorByte(s.captionColor.r),
                  colorByte(s.captionColor.g), colorByte(s.captionColor.b), colorByte(s.captionColor.a));
    k += buf;
    k += s.caption;
  }
  return k;
}

static void bakeCaption(const Sprite& s, float ppu, SDL_Surface* dst) {
  const int px = pixels(s.captionSize * ppu * rasterScale(s, ppu), 4, int(kMaxRasterSide) / 4);
  const int outline = pixels(float(px) * 0.08f, 1, px);
  TextRaster t = rasteriseText(s.caption, true, px, int(float(dst->w) * 0.92f), TextAlignment::Center, outline);
  if (!t.fill) return;
  SDL_Rect at{(dst->w - t.fill->w) / 2, (dst->h - t.fill->h) / 2, t.fill->w, t.fill->h};
  if (t.outline) {
    SDL_SetSurfaceColorMod(t.outline, 20, 20, 30);
    SDL_SetSurfaceAlphaMod(t.outline, colorByte(s.captionColor.a));
    SDL_SetSurfaceBlendMode(t.outline, SDL_BLENDMODE_BLEND);
    SDL_Rect o = at;
    SDL_BlitSurface(t.outline, nullptr, dst, &o);
  }
  SDL_SetSurfaceColorMod(t.fill, colorByte(s.captionColor.r), colorByte(s.captionColor.g), colorByte(s.captionColor.b));
  SDL_SetSurfaceAlphaMod(t.fill, colorByte(s.captionColor.a));
  SDL_SetSurfaceBlendMode(t.fill, SDL_BLENDMODE_BLEND);
  SDL_BlitSurface(t.fill, nullptr, dst, &at);
}

// The SVG rasteriser's surface holds bytes R, G, B, A; rasters are ARGB8888 words. Red and blue
// are swapped where they lie and the pixels handed to a surface of that format, instead of a
// second full-size copy: at the moment a full-screen picture is made it would double its memory.
static SDL_Surface* takeAsArgb(SDL_Surface* svg) {
  if (svg->format->format != SDL_PIXELFORMAT_ABGR8888 || (svg->flags & SDL_PREALLOC) || SDL_MUSTLOCK(svg)) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(svg->pixels, svg->w, svg->h, 32, svg->pitch, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  for (int y = 0; y < svg->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(svg->pixels) + size_t(y) * size_t(svg->pitch));
    for (int x = 0; x < svg->w; ++x) {
      const uint32_t p = row[x];
      row[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    }
  }
  // The pixels change owner: freed with out, as SDL frees what it allocated, and no longer with svg.
  out->flags = (out->flags & ~Uint32(SDL_PREALLOC)) | (svg->flags & SDL_SIMD_ALIGNED);
  svg->flags |= SDL_PREALLOC;
  SDL_FreeSurface(svg);
  return out;
}

SDL_Surface* shrunkInPlace(SDL_Surface* svg, int w, int h) {
  if (svg->format->format != SDL_PIXELFORMAT_ABGR8888 || (svg->flags & SDL_PREALLOC) || SDL_MUSTLOCK(svg) || w <= 0 ||
      h <= 0 || w > svg->w || h > svg->h)
    return nullptr;
  // Nearest scaling down reads each row and column at or past the one it writes, and the
  // narrower rows start no later than the source's: every pixel is read before it is overwritten.
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(svg->pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_SetSurfaceBlendMode(svg, SDL_BLENDMODE_NONE);
  SDL_Rect all{0, 0, w, h};
  if (SDL_BlitScaled(svg, nullptr, out, &all) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  out->flags = (out->flags & ~Uint32(SDL_PREALLOC)) | (svg->flags & SDL_SIMD_ALIGNED);
  svg->flags |= SDL_PREALLOC;
  SDL_FreeSurface(svg);
  return out;
}

namespace {
// SDL_image 2.6 leaks the parse of an SVG it cannot size (it returns before freeing it): text
// that is no SVG at all never reaches it.
bool looksLikeSvg(const std::string& text) { return text.find("<svg") != std::string::npos; }
}  // namespace

std::string Renderer::svgProblem(const std::filesystem::path& svg) {
  std::string text, why;
  if (!readRegularFile(svg, text, why)) return why;
  if (text.empty()) return "an empty file";
  if (!looksLikeSvg(text)) return "not an SVG file (no <svg> element)";
  text = withGradientPercentages(std::move(text));
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
  if (!rw) return SDL_GetError();
  // Small: parsing is what fails, and every SVG of the game is checked in a few seconds.
  SDL_Surface* out = IMG_LoadSizedSVG_RW(rw, 16, 16);
  SDL_RWclose(rw);
  if (!out) return std::string("cannot rasterise: ") + IMG_GetError();
  SDL_FreeSurface(out);
  return {};
}

SDL_Surface* Renderer::rasterise(const Sprite& s, float ppu) {
  const int w = rasterWidth(s, ppu), h = rasterHeight(s, ppu);
  // A folder or a FIFO in the sprite's place is a file that cannot be read, not an exception or
  // a wait for ever.
  std::string text, why;
  if (!readRegularFile(s.svg, text, why) || !looksLikeSvg(text)) {
    SDL_SetError("%s", why.empty() ? "not an SVG file (no <svg> element)" : why.c_str());
    return nullptr;
  }
  text = withGradientPercentages(std::move(text));
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
  if (!rw) return nullptr;
  SDL_Surface* svg = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (!svg) return nullptr;
  // The SVG's own aspect may differ from the sprite's: the picture is stretched to the sprite's
  // size, within its own pixels when it came out a little larger (a full-screen one rounds a
  // pixel wider), so no second full-size picture lives beside it.
  SDL_Surface* own = svg->w == w && svg->h == h ? takeAsArgb(svg) : shrunkInPlace(svg, w, h);
  if (own) {
    if (!s.caption.empty()) bakeCaption(s, ppu, own);
    return own;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    SDL_FillRect(out, nullptr, 0);
    SDL_SetSurfaceBlendMode(svg, SDL_BLENDMODE_NONE);
    if (svg->w == w && svg->h == h) SDL_BlitSurface(svg, nullptr, out, nullptr);
    else {
      SDL_Rect all{0, 0, w, h};
      SDL_BlitScaled(svg, nullptr, out, &all);
    }
    if (!s.caption.empty()) bakeCaption(s, ppu, out);
  }
  SDL_FreeSurface(svg);
  return out;
}

size_t Renderer::rasterBytes(const Sprite& s, float ppu) {
  return size_t(rasterWidth(s, ppu)) * size_t(rasterHeight(s, ppu)) * 4;
}

float Renderer::pixelsPerUnit() const {
  const Impl& m = *impl_;
  Game& g = m.game;
  if (g.hasScene() && g.scene().mainCamera())
    return View::of(*g.scene().mainCamera(), g.screenWidth(), g.screenHeight()).ppu;
  return float(g.screenHeight()) / 10.0f;
}

bool Renderer::hasRaster(const Sprite& s, float ppu) const {
  return impl_->rasters.count(rasterKey(s, ppu)) != 0;
}

bool Renderer::keepForNextScene(const Sprite& s, float ppu) {
  auto it = impl_->rasters.find(rasterKey(s, ppu));
  if (it == impl_->rasters.end()) return false;
  it->second.epoch = impl_->epoch + 1;
  return true;
}

void Renderer::adoptRaster(const Sprite& s, float ppu, SDL_Surface* surface) {
  impl_->upload(s, ppu, surface);
}

void Renderer::prepareSprites(const std::vector<const Sprite*>& sprites) {
  const float ppu = pixelsPerUnit();
  for (const Sprite* s : sprites)
    if (s && !hasRaster(*s, ppu)) adoptRaster(*s, ppu, rasterise(*s, ppu));
}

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

static bool everyPixelOpaque(SDL_Surface* s) {
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  SDL_LockSurface(s);
  bool opaque = true;
  for (int y = 0; y < s->h && opaque; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xff) { opaque = false; break; }
  }
  SDL_UnlockSurface(s);
  return opaque;
}

void RasterEntry::dropTexture() {
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
  coverage[0].clear();
}

void RasterEntry::destroy() {
  for (SDL_Texture*& f : flipped) {
    if (f) SDL_DestroyTexture(f);
    f = nullptr;
  }
  for (Coverage& c : coverage) c.clear();
  mask.clear();
  dropPieces();
  if (texture) SDL_DestroyTexture(texture);
  texture = nullptr;
}

SDL_Texture* Renderer::Impl::makeTexture(SDL_Surface* surface, Coverage& coverage) {
  // Software: a texture whose pixels can be read, so tinted copies are blended directly.
  if (!software || surface->format->format != SDL_PIXELFORMAT_ARGB8888) return SDL_CreateTextureFromSurface(sdl, surface);
  SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
  if (!t) return nullptr;
  SDL_LockSurface(surface);
  if (SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) == 0)
    coverage.build(static_cast<const uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h);
  SDL_UnlockSurface(surface);
  return t;
}

RasterEntry* Renderer::Impl::upload(const Sprite& s, float atPpu, SDL_Surface* surface) {
  std::string key = rasterKey(s, atPpu);
  auto it = rasters.find(key);
  if (it != rasters.end()) {
    if (surface) SDL_FreeSurface(surface);
    return it->second.held() ? &it->second : nullptr;
  }
  RasterEntry entry;
  entry.ppu = atPpu;
  entry.epoch = epoch + 1;   // the loader prepares rasters for the scene that comes next
  if (surface && sdl) fill(entry, surface);
  if (surface) SDL_FreeSurface(surface);
  else logError("sprite \"" + s.name + "\": cannot rasterise " + s.svg.string() + ": " + IMG_GetError());
  RasterEntry& stored = rasters[key] = std::move(entry);   // a failure is remembered too: reported once
  countRasters();
  return stored.held() ? &stored : nullptr;
}

void Renderer::Impl::fill(RasterEntry& entry, SDL_Surface* surface) {
  entry.w = surface->w;
  entry.h = surface->h;
  entry.opaque = everyPixelOpaque(surface);
  entry.opaqueInside = entry.opaque || opaqueButEdges(surface);
  entry.quarterTurn = software && quarterTurnSymmetric(surface);
  if (software && !entry.opaque && entry.mask.take(surface)) {
    SDL_LockSurface(surface);
    entry.coverage[0].build(static_cast<const uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h);
    SDL_UnlockSurface(surface);
  } else if (!entry.opaque && cutIntoPieces(entry, surface)) {
    // kept as pieces
  } else {
    entry.texture = makeTexture(surface, entry.coverage[0]);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  }
  ++stats.spriteRasters;
}

bool Renderer::Impl::pack(RasterEntry& e) {
  void* pixels = nullptr;
  int pitch = 0;
  if (!software || !e.texture || e.coverage[0].rows.empty() || SDL_LockTexture(e.texture, nullptr, &pixels, &pitch) != 0)
    return false;
  auto row = [&](int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) + size_t(y) * size_t(pitch));
  };
  // Counted first, so the runs take no more room than they need while the texture still lives.
  size_t count = 0;
  for (int y = 0; y < e.h; ++y)
    for (int x = 0; x < e.w; ++x) count += x == 0 || row(y)[x] != row(y)[x - 1];
  const bool worth = count * 2 <= size_t(e.w) * size_t(e.h) / 2;   // below half the pixels' size
  if (worth) {
    e.packed.reserve(count * 2);
    for (int y = 0; y < e.h; ++y) {
      const uint32_t* r = row(y);
      for (int x = 0; x < e.w;) {
        int n = 1;
        while (x + n < e.w && r[x + n] == r[x]) ++n;
        e.packed.insert(e.packed.end(), {uint32_t(n), r[x]});
        x += n;
      }
    }
  }
  SDL_UnlockTexture(e.texture);
  if (!worth) return false;
  e.dropTexture();
  return true;
}

bool Renderer::Impl::ensurePixels(RasterEntry& e) {
  if (!e.pieces.empty()) return joinPieces(e);
  if (!e.released()) return true;
  e.keep = true;   // needed again: packing it again could cost this again and again
  std::vector<uint32_t> runs = std::move(e.packed);
  e.packed = {};
  unpack(e, runs);
  countRasters();
  return e.texture != nullptr;
}

void Renderer::Impl::issueLent(const SpriteDraw& d) {
  RasterEntry& e = *d.raster;
  // A backdrop rebuilt again and again would unpack its layers each time: they stay whole then.
  constexpr uint32_t kMostLends = 8;
  if ((!e.released() && e.pieces.empty()) || ++e.lends > kMostLends) {
    issue(d);
    return;
  }
  // Made whole for the draw, with the pieces or runs set aside so the draw takes the texture
  // (composing draws to a texture, where pieces are not blitted directly), then put back.
  if (!e.pieces.empty()) {
    std::vector<RasterEntry::Piece> pieces = std::move(e.pieces);
    e.pieces = {};
    if (wholeFromPieces(e, pieces)) issue(d);
    e.pieces = std::move(pieces);
  } else {
    std::vector<uint32_t> runs = std::move(e.packed);
    e.packed = {};
    if (unpack(e, runs)) issue(d);
    e.packed = std::move(runs);
  }
  e.dropTexture();
}

bool Renderer::Impl::unpack(RasterEntry& e, const std::vector<uint32_t>& runs) {
  e.texture = writtenTexture(e.w, e.h, [&](uint32_t* pixels, int pitch) {
    size_t at = 0;
    for (int y = 0; y < e.h; ++y) {
      uint32_t* row = pixels + size_t(y) * size_t(pitch);
      for (int x = 0; x < e.w && at + 1 < runs.size(); at += 2) {
        std::fill_n(row + x, runs[at], runs[at + 1]);
        x += int(runs[at]);
      }
    }
    e.coverage[0].build(pixels, pitch, e.w, e.h);
  });
  return e.texture != nullptr;
}

RasterEntry* Renderer::Impl::spriteRaster(const Sprite& s) {
  auto* slot = static_cast<SpriteSlot*>(s.cache);
  if (!slot) {
    slots.push_back(std::make_unique<SpriteSlot>());
    slot = slots.back().get();
    slot->sprite = &s;
    s.cache = slot;
  }
  if (slot->generation != generation) {
    std::string key = rasterKey(s, ppu);
    auto it = rasters.find(key);
    if (it != rasters.end()) slot->raster = it->second.held() ? &it->second : nullptr;
    else slot->raster = upload(s, ppu, Renderer::rasterise(s, ppu));
    slot->generation = generation;
  }
  if (slot->raster) {
    slot->raster->epoch = epoch;
    slot->raster->frame = frame;
  }
  return slot->raster;
}

void Renderer::Impl::bake(SDL_Texture* target, RasterEntry& e, const SDL_FRect* at, double degrees, int flip) {
  if (!textureOf(e)) return;
  SDL_Texture* before = SDL_GetRenderTarget(sdl);
  SDL_Rect clip;
  SDL_RenderGetClipRect(sdl, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(sdl);
  Uint8 r, g, b, a;
  SDL_BlendMode mode;
  SDL_GetTextureColorMod(e.texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(e.texture, &a);
  SDL_GetTextureBlendMode(e.texture, &mode);
  SDL_SetRenderTarget(sdl, target);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl, 0, 0, 0, 0);
  SDL_RenderClear(sdl);
  SDL_SetTextureColorMod(e.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(e.texture, 255);
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopyExF(sdl, e.texture, nullptr, at, degrees, nullptr, SDL_RendererFlip(flip));
  SDL_SetTextureColorMod(e.texture, r, g, b);
  SDL_SetTextureAlphaMod(e.texture, a);
  SDL_SetTextureBlendMode(e.texture, mode);   // images draw with the raster's own mode
  SDL_SetRenderTarget(sdl, before);
  SDL_RenderSetClipRect(sdl, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
}

SDL_Texture* Renderer::Impl::flippedTexture(RasterEntry& e, int flip) {
  SDL_Texture*& f = e.flipped[flip - 1];
  if (f) return f;
  if (!textureOf(e)) return nullptr;
  // A readable raster is mirrored here, pixel for pixel, into another readable one.
  void* from = nullptr;
  int pitch = 0;
  if (!e.coverage[0].rows.empty() && SDL_LockTexture(e.texture, nullptr, &from, &pitch) == 0) {
    f = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, e.w, e.h);
    void* to = nullptr;
    int toPitch = 0;
    if (f && SDL_LockTexture(f, nullptr, &to, &toPitch) == 0) {
      for (int y = 0; y < e.h; ++y) {
        const int sy = flip & SDL_FLIP_VERTICAL ? e.h - 1 - y : y;
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from) + size_t(sy) * size_t(pitch));
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to) + size_t(y) * size_t(toPitch));
        if (flip & SDL_FLIP_HORIZONTAL) std::reverse_copy(src, src + e.w, dst);
        else std::copy(src, src + e.w, dst);
      }
      e.coverage[flip].build(static_cast<const uint32_t*>(to), toPitch / 4, e.w, e.h);
      SDL_UnlockTexture(f);
    }
    SDL_UnlockTexture(e.texture);
    if (f) {
      SDL_SetTextureBlendMode(f, SDL_BLENDMODE_BLEND);
      countRasters();
    }
    return f;
  }
  f = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, e.w, e.h);
  if (!f) return nullptr;
  bake(f, e, nullptr, 0, flip);
  countRasters();
  return f;
}

namespace {
constexpr size_t kTurnedBudget = 8u << 20;    // bytes of turned copies kept at most
}

Turned* Renderer::Impl::turnedTexture(RasterEntry& e, int w, int h, int degrees, int flip) {
  const TurnedKey key{&e, int16_t(w), int16_t(h), int16_t(degrees), uint8_t(flip)};
  if (auto it = turned.find(key); it != turned.end()) {
    ++e.copiesFound;
    ++it->second.found;
    return it->second.texture ? &it->second : nullptr;
  }
  if (e.uncopied()) return nullptr;
  // Room for the turned picture, with the image's centre at the canvas's centre on whole pixels.
  const double rad = double(degrees) * 3.14159265358979323846 / 180.0;
  const double c = std::abs(std::cos(rad)), s = std::abs(std::sin(rad));
  int tw = std::max(w, int(std::ceil(w * c + h * s))) + 2, th = std::max(h, int(std::ceil(w * s + h * c))) + 2;
  tw += (tw - w) & 1;
  th += (th - h) & 1;
  const size_t canvasBytes = size_t(tw) * size_t(th) * 4;
  if (canvasBytes > kTurnedBudget / 4) return nullptr;   // too big to keep: drawn directly
  if (turnedBytes + canvasBytes > kTurnedBudget) evictTurned(canvasBytes);
  Turned t;
  t.w = tw;
  t.h = th;
  t.keptW = tw;
  t.keptH = th;
  // Turned here where SDL's turn is matched; otherwise SDL draws it onto a canvas, read back.
  readback.assign(size_t(tw) * size_t(th), 0);
  SDL_Texture* canvas = nullptr;
  bool read = turnHere(e, w, h, tw, th, degrees, flip, readback.data());
  if (!read && (canvas = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th))) {
    const SDL_FRect at{float(tw - w) / 2, float(th - h) / 2, float(w), float(h)};
    bake(canvas, e, &at, double(degrees), flip);
    SDL_Texture* before = SDL_GetRenderTarget(sdl);
    SDL_Rect clip;
    SDL_RenderGetClipRect(sdl, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(sdl);
    read = SDL_SetRenderTarget(sdl, canvas) == 0 &&
           SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, readback.data(), tw * 4) == 0;
    SDL_SetRenderTarget(sdl, before);
    SDL_RenderSetClipRect(sdl, clipped ? &clip : nullptr);
  }
  // Kept in a texture whose pixels the direct blit can walk, only the rows and columns that show
  // something.
  SDL_Texture* readable = nullptr;
  if (read) {
    int x0 = tw, y0 = th, x1 = 0, y1 = 0;
    for (int y = 0; y < th; ++y) {
      const uint32_t* row = readback.data() + size_t(y) * size_t(tw);
      for (int x = 0; x < tw; ++x)
        if (row[x] >> 24) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x + 1);
          y0 = std::min(y0, y);
          y1 = y + 1;
        }
    }
    if (x0 >= x1) x0 = y0 = 0, x1 = y1 = 1;   // nothing shows: one clear pixel stands for it
    t.x = x0;
    t.y = y0;
    t.keptW = x1 - x0;
    t.keptH = y1 - y0;
    readable = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, t.keptW, t.keptH);
  }
  const uint32_t* kept = readback.data() + size_t(t.y) * size_t(tw) + size_t(t.x);
  if (readable && SDL_UpdateTexture(readable, nullptr, kept, tw * 4) == 0) {
    if (canvas) SDL_DestroyTexture(canvas);
    t.texture = readable;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    t.coverage.build(kept, tw, t.keptW, t.keptH);
  } else {
    if (readable) SDL_DestroyTexture(readable);
    t.texture = canvas;   // drawn by SDL from the canvas; none: not kept
    t.x = t.y = 0;
    t.keptW = tw;
    t.keptH = th;
  }
  if (t.texture) {
    t.bytes = size_t(t.keptW) * size_t(t.keptH) * 4;
    turnedBytes += t.bytes;
    ++stats.turnedCopies;
  }
  Turned& stored = turned[key] = t;
  return stored.texture ? &stored : nullptr;
}

void Renderer::Impl::evictTurned(size_t room) {
  // Oldest first, down to three quarters of the budget, so one part turning through new angles
  // lets go of what is no longer shown instead of every copy at once.
  evictable.clear();
  for (auto& [k, t] : turned) evictable.push_back({t.used, k});
  std::sort(evictable.begin(), evictable.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [used, k] : evictable) {
    if (turnedBytes + room <= kTurnedBudget * 3 / 4) break;
    auto it = turned.find(k);
    if (it->second.found == 0) ++k.raster->copiesWasted;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    turnedBytes -= it->second.bytes;
    turned.erase(it);
  }
}

void Renderer::Impl::releaseTurned() {
  if (sdl)
    for (auto& [k, t] : turned)
      if (t.texture) SDL_DestroyTexture(t.texture);
  turned.clear();
  turnedBytes = 0;
  readback = {};    // scratch as large as the largest copy turned: not kept past the copies
  stretched = {};
  evictable = {};
}

void Renderer::Impl::countRasters() {
  stats.rasters = 0;
  stats.masks = 0;
  stats.rasterBytes = 0;
  for (auto& [k, e] : rasters) {
    if (!e.held()) continue;
    int copies = e.texture != nullptr;
    for (SDL_Texture* f : e.flipped) copies += f != nullptr;
    ++stats.rasters;
    stats.masks += !e.mask.empty();
    stats.rasterBytes += uint64_t(e.w) * uint64_t(e.h) * (4 * uint64_t(copies) + (e.mask.empty() ? 0 : 1)) +
                         4 * uint64_t(e.packed.size());
    for (const RasterEntry::Piece& p : e.pieces) stats.rasterBytes += 4 * uint64_t(p.w) * uint64_t(p.h);
  }
}

void Renderer::setShortcuts(bool on) {
  impl_->shortcuts = on;
  if (impl_->target) impl_->stale = true;
}

void Renderer::sceneChanged() {
  ++impl_->epoch;
  impl_->releasePending = true;
}

void Renderer::Impl::releaseUnused() {
  releasePending = false;
  // Rasters this frame's draw list names stay (those prepared for the scene already carry its mark).
  auto keep = [&](const Sprite* s) {
    if (!s) return;
    if (auto it = rasters.find(rasterKey(*s, ppu)); it != rasters.end()) it->second.epoch = epoch;
  };
  for (const DrawItem& it : items) {
    if (it.kind == DrawKind::Sprite) keep(static_cast<const SpriteRenderer*>(it.comp)->sprite);
    else if (it.kind == DrawKind::Image) keep(static_cast<const Image*>(it.comp)->sprite);
  }
  bool any = false;
  for (auto it = rasters.begin(); it != rasters.end();) {
    if (it->second.epoch < epoch) {
      it->second.destroy();
      it = rasters.erase(it);
      any = true;
    } else {
      ++it;
    }
  }
  if (any) {
    releaseTurned();
    countRasters();
    ++generation;
    backdrop.baked.clear();   // its draws named rasters that may be gone
    backdrop.last.clear();
    backdrop.ages.clear();
  }
  returnFreedMemory();   // the old scene's objects went too, rasters or not
}

void Renderer::Impl::releaseUndrawn() {
  bool any = false;
  for (auto it = rasters.begin(); it != rasters.end();) {
    if (it->second.frame != frame && it->second.epoch <= epoch) {
      it->second.destroy();
      it = rasters.erase(it);
      any = true;
    } else {
      ++it;
    }
  }
  if (!any && !backdrop.texture) return;
  releaseTurned();
  releaseBackdrop();
  countRasters();
  ++generation;
  returnFreedMemory();
}

void Renderer::Impl::packIdle() {
  // A picture no frame has drawn for seconds (the sky left behind at take-off, a closed window)
  // keeps its pixels packed until it is drawn again. Looked over now and then, not every frame.
  constexpr uint32_t kIdleFrames = 300, kEvery = 30;
  if (frame % kEvery != 0) return;
  bool any = false;
  for (auto& [k, e] : rasters)
    if (e.texture && e.frame != 0 && frame - e.frame >= kIdleFrames && !e.keep && !e.mirrored())
      any |= pack(e);
  if (any) {
    countRasters();
    returnFreedMemory();
  }
}

void Renderer::Impl::evictOtherDensities(float newPpu) {
  for (auto it = rasters.begin(); it != rasters.end();) {
    if (std::abs(it->second.ppu - newPpu) > 1e-4f) {
      it->second.destroy();
      it = rasters.erase(it);
    } else {
      ++it;
    }
  }
  ppu = newPpu;
  ++generation;
  releaseTurned();
  countRasters();
}

}  // namespace eg
