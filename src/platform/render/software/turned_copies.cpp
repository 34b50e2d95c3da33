// Mirrored, turned and rescaled copies of rasters, made once and kept within a budget: SDL's
// software renderer would mirror, turn or stretch the surface again on every draw.
#include <algorithm>
#include <cmath>

#include "platform/render/software/compositor.h"

namespace eg {

void Compositor::bake(SDL_Texture* target, RasterEntry& e, const SDL_FRect* at, double degrees, int flip) {
  if (!textureOf(e)) return;
  SDL_Texture* before = SDL_GetRenderTarget(sdl_);
  SDL_Rect clip;
  SDL_RenderGetClipRect(sdl_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(sdl_);
  Uint8 r, g, b, a;
  SDL_BlendMode mode;
  SDL_GetTextureColorMod(e.texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(e.texture, &a);
  SDL_GetTextureBlendMode(e.texture, &mode);
  SDL_SetRenderTarget(sdl_, target);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
  SDL_RenderClear(sdl_);
  SDL_SetTextureColorMod(e.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(e.texture, 255);
  SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopyExF(sdl_, e.texture, nullptr, at, degrees, nullptr, SDL_RendererFlip(flip));
  SDL_SetTextureColorMod(e.texture, r, g, b);
  SDL_SetTextureAlphaMod(e.texture, a);
  SDL_SetTextureBlendMode(e.texture, mode);   // images draw with the raster's own mode
  SDL_SetRenderTarget(sdl_, before);
  SDL_RenderSetClipRect(sdl_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_BLEND);
}

SDL_Texture* Compositor::flippedTexture(RasterEntry& e, int flip) {
  SDL_Texture*& f = e.flipped[flip - 1];
  if (f) return f;
  if (!textureOf(e)) return nullptr;
  // A readable raster is mirrored here, pixel for pixel, into another readable one.
  void* from = nullptr;
  int pitch = 0;
  if (!e.coverage[0].rows.empty() && SDL_LockTexture(e.texture, nullptr, &from, &pitch) == 0) {
    f = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, e.w, e.h);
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
      r_.countRasters();
    }
    return f;
  }
  f = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, e.w, e.h);
  if (!f) return nullptr;
  bake(f, e, nullptr, 0, flip);
  r_.countRasters();
  return f;
}

namespace {
constexpr size_t kTurnedBudget = 8u << 20;    // a copy over a quarter of this is a picture over the view
// Bytes of turned copies kept at most: the parts that keep to a few angles and sizes (tilted cars,
// a glow going round) fit; those that turn through every angle are turned straight onto the target.
constexpr size_t kKeptBudget = 4u << 20;
constexpr size_t kLargestRescaled = 40u << 20;   // a rescaled picture over a 4K screen
}

Turned* Compositor::keptTurned(const TurnedKey& key) {
  if (auto it = turned_.find(key); it != turned_.end()) {
    ++key.raster->copiesFound;
    ++it->second.found;
    return &it->second;
  }
  if (auto it = rescaled_.find(key); it != rescaled_.end()) return &it->second;
  return nullptr;
}

Turned* Compositor::turnedTexture(RasterEntry& e, int w, int h, int degrees, int flip) {
  const TurnedKey key{&e, int16_t(w), int16_t(h), int16_t(degrees), uint8_t(flip)};
  if (Turned* kept = keptTurned(key)) return kept->texture ? kept : nullptr;
  if (e.uncopied()) return nullptr;
  int tw = 0, th = 0;
  turnedCanvas(w, h, degrees, tw, th);
  const size_t canvasBytes = size_t(tw) * size_t(th) * 4;
  // A picture over the whole view drawn at another size (the damage vignette on a screen that is
  // not 16:9) is rescaled once and kept apart from the budget, one size a raster: SDL would
  // stretch it through a temporary surface on every draw.
  const bool overlay = canvasBytes > kTurnedBudget / 4;
  if (overlay && (degrees != 0 || canvasBytes > kLargestRescaled)) return nullptr;   // drawn by SDL
  if (!overlay && turnedBytes_ + canvasBytes > kKeptBudget) evictTurned(canvasBytes);
  Turned t;
  t.w = t.keptW = tw;
  t.h = t.keptH = th;
  SDL_Texture* canvas = nullptr;
  const bool read = turnedPixels(e, w, h, degrees, flip, t, canvas);
  keepShown(t, canvas, read);
  if (t.texture) {
    t.bytes = size_t(t.keptW) * size_t(t.keptH) * 4;
    if (!overlay) turnedBytes_ += t.bytes;
    ++r_.stats.turnedCopies;
    ++e.copiesMade;
  }
  t.made = turnedMade_++;
  return storeTurned(e, key, t, overlay);
}

bool Compositor::turnedPixels(RasterEntry& e, int w, int h, int degrees, int flip, Turned& t, SDL_Texture*& canvas) {
  const int tw = t.w, th = t.h;
  // Turned here where SDL's turn is matched; otherwise SDL draws it onto a canvas, read back.
  readback_.assign(size_t(tw) * size_t(th), 0);
  if (turnHere(e, w, h, tw, th, degrees, flip, readback_.data())) return true;
  canvas = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
  if (!canvas) return false;
  const SDL_FRect at{float(tw - w) / 2, float(th - h) / 2, float(w), float(h)};
  bake(canvas, e, &at, double(degrees), flip);
  SDL_Texture* before = SDL_GetRenderTarget(sdl_);
  SDL_Rect clip;
  SDL_RenderGetClipRect(sdl_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(sdl_);
  const bool read = SDL_SetRenderTarget(sdl_, canvas) == 0 &&
                    SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, readback_.data(), tw * 4) == 0;
  SDL_SetRenderTarget(sdl_, before);
  SDL_RenderSetClipRect(sdl_, clipped ? &clip : nullptr);
  return read;
}

void Compositor::keepShown(Turned& t, SDL_Texture* canvas, bool read) {
  const int tw = t.w, th = t.h;
  // Kept in a texture whose pixels the direct blit can walk, only the rows and columns that show
  // something.
  SDL_Texture* readable = nullptr;
  if (read) {
    int x0 = tw, y0 = th, x1 = 0, y1 = 0;
    for (int y = 0; y < th; ++y) {
      const uint32_t* row = readback_.data() + size_t(y) * size_t(tw);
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
    readable = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, t.keptW, t.keptH);
  }
  const uint32_t* kept = readback_.data() + size_t(t.y) * size_t(tw) + size_t(t.x);
  if (readable && SDL_UpdateTexture(readable, nullptr, kept, tw * 4) == 0) {
    if (canvas) SDL_DestroyTexture(canvas);
    t.texture = readable;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    t.coverage.build(kept, tw, t.keptW, t.keptH);
    return;
  }
  if (readable) SDL_DestroyTexture(readable);
  t.texture = canvas;   // drawn by SDL from the canvas; none: not kept
  t.x = t.y = 0;
  t.keptW = tw;
  t.keptH = th;
}

Turned* Compositor::storeTurned(RasterEntry& e, const TurnedKey& key, const Turned& t, bool overlay) {
  if (!overlay) {
    Turned& stored = turned_[key] = t;
    return stored.texture ? &stored : nullptr;
  }
  for (auto it = rescaled_.begin(); it != rescaled_.end();) {   // the raster's other size goes
    if (it->first.raster != &e) {
      ++it;
      continue;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    it = rescaled_.erase(it);
  }
  readback_ = {};    // scratch as large as the screen
  stretched_ = {};
  Turned& stored = rescaled_[key] = t;
  return stored.texture ? &stored : nullptr;
}

bool Compositor::directly(RasterEntry& e) {
  if (!e.turnedDirectly()) return false;
  if (e.copiesDropped) return true;
  e.copiesDropped = true;
  for (auto it = turned_.begin(); it != turned_.end();) {
    if (it->first.raster != &e) {
      ++it;
      continue;
    }
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    turnedBytes_ -= it->second.bytes;
    it = turned_.erase(it);
  }
  return true;
}

void Compositor::evictTurned(size_t room) {
  // Oldest first, down to three quarters of the budget, so one part turning through new angles
  // lets go of what is no longer shown instead of every copy at once.
  evictable_.clear();
  // Equally old copies go in the order they were made, so what is let go never hangs on where
  // the rasters happen to lie in memory.
  for (auto& [k, t] : turned_) evictable_.push_back({uint64_t(t.used) << 32 | t.made, k});
  std::sort(evictable_.begin(), evictable_.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [used, k] : evictable_) {
    if (turnedBytes_ + room <= kKeptBudget * 3 / 4) break;
    auto it = turned_.find(k);
    if (it->second.found == 0) ++k.raster->copiesWasted;
    ++k.raster->copiesEvicted;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    turnedBytes_ -= it->second.bytes;
    turned_.erase(it);
  }
}

void Compositor::releaseTurned() {
  if (sdl_) {
    for (auto& [k, t] : turned_)
      if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : rescaled_)
      if (t.texture) SDL_DestroyTexture(t.texture);
  }
  turned_.clear();
  rescaled_.clear();
  scaledMasks_.clear();
  turnedBytes_ = 0;
  readback_ = {};    // scratch as large as the largest copy turned: not kept past the copies
  stretched_ = {};
  turnedRow_ = {};
  evictable_ = {};
}

}  // namespace eg
