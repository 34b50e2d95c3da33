// The backdrop: the world sprites at the bottom of the drawing order that have not changed for a
// while (sky, city layers, street) are composed once, with the camera's background and their
// tints, into one opaque texture; each frame then copies it whole instead of blending every layer.
// It is rebuilt when one of them changes, the view moves or the screen is resized.
#include <algorithm>

#include "platform/services/heap.h"
#include "platform/render/software/compositor.h"

namespace eg {

namespace {
constexpr int kSettleFrames = 3;    // frames the leading draws must hold before they are composed
constexpr int kGrowFrames = 300;    // and before they join a backdrop that holds
constexpr size_t kLeast = 2;        // composing one layer would save nothing
constexpr int kReleaseFrames = 180;  // frames a backdrop holds before its layers let go of their pixels
}  // namespace

bool Compositor::packable(const SpriteDraw& d, size_t from) const {
  const RasterEntry* e = d.raster;
  if (!e || e->keep || e->released() || e->mirrored() || d.flip != 0 || d.angle != 0)
    return false;
  // Rasters the rest of the frame draws too keep their texture; each drawn sprite's slot names its
  // raster for this generation.
  for (size_t i = from; i < r_.items.size(); ++i) {
    const DrawItem& it = r_.items[i];
    const Sprite* s = it.kind == DrawKind::Sprite  ? static_cast<const SpriteRenderer*>(it.comp)->sprite
                      : it.kind == DrawKind::Image ? static_cast<const Image*>(it.comp)->sprite
                                                   : nullptr;
    const auto* slot = s ? static_cast<const SpriteSlot*>(s->cache) : nullptr;
    if (slot && slot->generation == r_.generation && slot->raster == e) return false;
  }
  return true;
}

void Compositor::releaseBakedSources() {
  Backdrop& b = backdrop_;
  b.sourcesReleased = true;
  bool any = false;
  for (const SpriteDraw& d : b.baked)
    if (packable(d, b.baked.size())) any |= pack(*d.raster);
  if (any) {
    r_.countRasters();
    returnFreedMemory();
  }
}

void Compositor::releaseBackdrop() {
  bars_.invalidate();   // the rasters its draws and the bars' name may go with it
  if (backdrop_.texture && sdl_) SDL_DestroyTexture(backdrop_.texture);
  backdrop_.texture = nullptr;
  ++backdrop_.version;
  backdrop_.baked.clear();
  backdrop_.last.clear();
  backdrop_.ages.clear();
  backdrop_.sourcesReleased = false;
}

bool Compositor::takeLeadingDraws(uint32_t background) {
  Backdrop& b = backdrop_;
  // This frame's leading world sprites, as they would be drawn.
  b.now.clear();
  for (size_t leading = 0; leading < r_.items.size(); ++leading) {
    const DrawItem& it = r_.items[leading];
    if (it.band != 0 || it.kind != DrawKind::Sprite) break;
    SpriteDraw d;
    r_.spriteDraw(static_cast<const SpriteRenderer&>(*it.comp), d);
    b.now.push_back(d);
  }
  const bool sameView = background == b.bakedBackground && SDL_RectEquals(&r_.clipRect, &b.bakedClip);
  size_t same = 0;
  while (same < b.now.size() && same < b.last.size() && b.now[same] == b.last[same]) ++same;
  if (!sameView) same = 0;
  b.ages.resize(b.now.size());
  for (size_t i = 0; i < b.ages.size(); ++i) b.ages[i] = i < same ? b.ages[i] + 1 : 0;
  std::swap(b.now, b.last);   // b.last: this frame's draws from here on
  b.bakedBackground = background;
  b.bakedClip = r_.clipRect;
  return sameView;
}

void Compositor::compose(size_t from, size_t want, uint32_t background) {
  Backdrop& b = backdrop_;
  // The layers pack their pixels before the texture is made and are unpacked one at a time to
  // be drawn into it, so the whole layers and the composed picture never take memory at once.
  bool packed = false;
  for (size_t i = from; i < want; ++i)
    if (packable(b.last[i], want)) packed |= pack(*b.last[i].raster);
  if (packed) {
    r_.countRasters();
    returnFreedMemory();
  }
  if (!b.texture || b.w != r_.width || b.h != r_.height) {
    if (b.texture) SDL_DestroyTexture(b.texture);
    b.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, r_.width, r_.height);
    b.w = r_.width;
    b.h = r_.height;
    ++b.version;
  }
  if (!b.texture || SDL_SetRenderTarget(sdl_, b.texture) != 0) return;
  SDL_RenderSetClipRect(sdl_, &r_.clipRect);
  if (from == 0) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, Uint8(background >> 16), Uint8(background >> 8), Uint8(background), 255);
    SDL_RenderFillRect(sdl_, &r_.clipRect);
  }
  const int drawnBefore = r_.stats.drawn;
  for (size_t i = from; i < want; ++i)
    if (b.last[i].raster) issueLent(b.last[i]);
  r_.stats.drawn = drawnBefore;
  SDL_SetRenderTarget(sdl_, nullptr);
  SDL_RenderSetClipRect(sdl_, &r_.clipRect);
  SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
  b.baked.assign(b.last.begin(), b.last.begin() + long(want));
  b.sourcesReleased = false;
  ++b.version;
}

void Compositor::putBackdrop() {
  Backdrop& b = backdrop_;
  // The target still shows this backdrop but where the last frame drew over it: only that is
  // copied back. A software target keeps its pixels from frame to frame; a window's may not.
  // Beside a letterboxed view the bars keep their own pixels: the tiles are cut to the view.
  SDL_Surface* onto = directSurface();
  if (onto && dirty_.lastValid && dirty_.lastVersion == b.version && dirty_.lastPixels == onto->pixels) {
    for (const SDL_Rect& r : dirty_.lastSpans()) {
      SDL_Rect cut;
      if (SDL_IntersectRect(&r, &r_.clipRect, &cut)) SDL_RenderCopy(sdl_, b.texture, &cut, &cut);
    }
  } else {
    SDL_RenderCopy(sdl_, b.texture, &r_.clipRect, &r_.clipRect);
  }
  dirty_.down = true;
}

size_t Compositor::backdrop(uint32_t background) {
  Backdrop& b = backdrop_;
  const bool sameView = takeLeadingDraws(background);
  auto settled = [&](int frames) {
    size_t n = 0;
    while (n < b.ages.size() && b.ages[n] >= frames) ++n;
    return n;
  };
  // The texture still holds the right picture while its draws lead this frame unchanged.
  bool holds = b.texture && b.w == r_.width && b.h == r_.height && !b.baked.empty() && sameView &&
               b.baked.size() <= b.last.size();
  for (size_t i = 0; holds && i < b.baked.size(); ++i) holds = b.baked[i] == b.last[i];
  // A broken backdrop is rebuilt at once from what has settled; it grows only by draws that have
  // held much longer, so a car waiting at the kerb does not cost a rebuild each time it moves.
  size_t want = holds ? b.baked.size() : 0;
  if (!holds) b.baked.clear();
  want = std::max(want, settled(holds ? kGrowFrames : kSettleFrames));
  // Growing a backdrop that holds draws only the new layers over it: what it holds is the
  // picture the first ones leave, and its layers may have let go of their pixels.
  if (want >= kLeast && want != b.baked.size()) compose(holds && want > b.baked.size() ? b.baked.size() : 0, want, background);
  if (b.baked.empty()) return 0;
  // Composed and holding a good while: its layers' own pixels serve nothing until it breaks.
  if (!b.sourcesReleased && b.ages.size() >= b.baked.size() && b.ages[b.baked.size() - 1] >= kReleaseFrames)
    releaseBakedSources();
  putBackdrop();
  for (const SpriteDraw& d : b.baked) r_.stats.drawn += d.raster ? 1 : 0;
  return b.baked.size();
}

}  // namespace eg
