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
#include "platform/render/raster_cache.h"
#include "platform/services/heap.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/software/compositor.h"
#include "platform/scene/scene.h"
#include "platform/render/svg_text.h"
#include "platform/render/svg_bands.h"
#include "platform/base/parallel.h"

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

SDL_Surface* Renderer::rasterise(const Sprite& s, float ppu, RasterCache* cache) {
  const int w = rasterWidth(s, ppu), h = rasterHeight(s, ppu);
  // A folder or a FIFO in the sprite's place is a file that cannot be read, not an exception or
  // a wait for ever.
  std::string text, why;
  if (!readRegularFile(s.svg, text, why) || !looksLikeSvg(text)) {
    SDL_SetError("%s", why.empty() ? "not an SVG file (no <svg> element)" : why.c_str());
    return nullptr;
  }
  // The stored picture is the SVG's alone: captions are baked afresh (their words change with
  // the language, the picture does not).
  SDL_Surface* picture = cache ? cache->load(text, w, h) : nullptr;
  if (!picture) {
    picture = rasteriseSvg(text, w, h);
    if (picture && cache) cache->store(text, picture);
  }
  if (picture && !s.caption.empty()) bakeCaption(s, ppu, picture);
  return picture;
}

SDL_Surface* Renderer::rasteriseSvg(const std::string& svgText, int w, int h) {
  const std::string text = withGradientPercentages(svgText);
  // A full-screen picture takes several times as long as the rest of a scene's on one thread.
  if (long(w) * long(h) >= kBandedPixels)
    if (SDL_Surface* banded = rasteriseSvgInBands(text, w, h, bandsFor(h), loadThreads())) return banded;
  return rasteriseSvgWhole(text, w, h);
}

SDL_Surface* rasteriseSvgWhole(const std::string& text, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
  if (!rw) return nullptr;
  SDL_Surface* svg = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (!svg) return nullptr;
  // The SVG's own aspect may differ from the sprite's: the picture is stretched to the sprite's
  // size, within its own pixels when it came out a little larger (a full-screen one rounds a
  // pixel wider), so no second full-size picture lives beside it.
  if (SDL_Surface* own = svg->w == w && svg->h == h ? takeAsArgb(svg) : shrunkInPlace(svg, w, h)) return own;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    SDL_FillRect(out, nullptr, 0);
    SDL_SetSurfaceBlendMode(svg, SDL_BLENDMODE_NONE);
    if (svg->w == w && svg->h == h) SDL_BlitSurface(svg, nullptr, out, nullptr);
    else {
      SDL_Rect all{0, 0, w, h};
      SDL_BlitScaled(svg, nullptr, out, &all);
    }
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

void Renderer::letGo(const std::vector<const Sprite*>& sprites) {
  Impl& m = *impl_;
  bool any = false;
  for (const Sprite* s : sprites)
    if (auto it = s ? m.rasters.find(rasterKey(*s, m.ppu)) : m.rasters.end(); it != m.rasters.end()) {
      it->second.destroy();
      m.rasters.erase(it);
      any = true;
    }
  if (!any) return;
  if (m.compositor) {
    m.compositor->releaseTurned();
    m.compositor->forgetBackdropDraws();   // its draws named rasters that are gone
  }
  m.countRasters();
  ++m.generation;
  returnFreedMemory();
}

void Renderer::adoptRaster(const Sprite& s, float ppu, SDL_Surface* surface) {
  impl_->upload(s, ppu, surface);
}

void Renderer::prepareSprites(const std::vector<const Sprite*>& sprites) {
  const float ppu = pixelsPerUnit();
  for (const Sprite* s : sprites)
    if (s && !hasRaster(*s, ppu)) adoptRaster(*s, ppu, rasterise(*s, ppu));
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

RasterFacts RasterFacts::of(SDL_Surface* s, bool withCoverage) {
  RasterFacts f;
  f.known = true;
  f.opaque = everyPixelOpaque(s);
  f.opaqueInside = f.opaque || opaqueButEdges(s);
  if (withCoverage && s->format->format == SDL_PIXELFORMAT_ARGB8888) {
    SDL_LockSurface(s);
    f.coverage.build(static_cast<const uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h);
    SDL_UnlockSurface(s);
    f.covered = true;
  }
  return f;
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

SDL_Texture* Renderer::Impl::makeTexture(SDL_Surface* surface, Coverage& coverage, Coverage* known) {
  if (compositor)
    if (SDL_Texture* t = compositor->readableTexture(surface, coverage, known)) return t;
  return SDL_CreateTextureFromSurface(sdl, surface);
}

bool Renderer::Impl::ensurePixels(RasterEntry& e) { return !compositor || compositor->ensurePixels(e); }

SDL_Texture* Renderer::Impl::textureOf(RasterEntry& e) {
  if (!e.texture && compositor) compositor->textureOf(e);
  return e.texture;
}

RasterEntry* Renderer::Impl::upload(const Sprite& s, float atPpu, SDL_Surface* surface, RasterFacts* facts) {
  std::string key = rasterKey(s, atPpu);
  auto it = rasters.find(key);
  if (it != rasters.end()) {
    if (surface) SDL_FreeSurface(surface);
    return it->second.held() ? &it->second : nullptr;
  }
  RasterEntry entry;
  entry.ppu = atPpu;
  entry.epoch = epoch + 1;   // the loader prepares rasters for the scene that comes next
  if (surface && sdl) fill(entry, surface, facts);
  if (surface) SDL_FreeSurface(surface);
  else logError("sprite \"" + s.name + "\": cannot rasterise " + s.svg.string() + ": " + IMG_GetError());
  RasterEntry& stored = rasters[key] = std::move(entry);   // a failure is remembered too: reported once
  countRasters();
  return stored.held() ? &stored : nullptr;
}

void Renderer::Impl::fill(RasterEntry& entry, SDL_Surface* surface, RasterFacts* facts) {
  entry.w = surface->w;
  entry.h = surface->h;
  const bool known = facts && facts->known;
  entry.opaque = known ? facts->opaque : everyPixelOpaque(surface);
  entry.opaqueInside = known ? facts->opaqueInside : entry.opaque || opaqueButEdges(surface);
  Coverage* coverage = known && facts->covered ? &facts->coverage : nullptr;
  if (!compositor || !compositor->hold(entry, surface, coverage)) {
    entry.texture = makeTexture(surface, entry.coverage[0], coverage);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  }
  ++stats.spriteRasters;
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
    else slot->raster = upload(s, ppu, Renderer::rasterise(s, ppu, diskCache.get()));
    slot->generation = generation;
  }
  if (slot->raster) {
    slot->raster->epoch = epoch;
    slot->raster->frame = frame;
  }
  return slot->raster;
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
  if (impl_->compositor) impl_->compositor->targetChanged();   // a frame drawn the plain way may come between
  if (impl_->target) impl_->stale = true;
}

void Renderer::sceneChanged() {
  ++impl_->epoch;
  impl_->releasePending = true;
  impl_->besideStill = 0;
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
    if (compositor) {
      compositor->releaseTurned();
      compositor->forgetBackdropDraws();   // its draws named rasters that may be gone
    }
    countRasters();
    ++generation;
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
  if (!any && !(compositor && compositor->hasBackdrop())) return;
  if (compositor) {
    compositor->releaseTurned();
    compositor->releaseBackdrop();
  }
  countRasters();
  ++generation;
  returnFreedMemory();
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
  if (compositor) compositor->releaseTurned();
  countRasters();
}

}  // namespace eg
