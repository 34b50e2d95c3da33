// The backdrop: the world sprites at the bottom of the drawing order that have not changed for a
// while (sky, city layers, street) are composed once, with the camera's background and their
// tints, into one opaque texture; each frame then copies it whole instead of blending every layer.
// It is rebuilt when one of them changes, the view moves or the screen is resized. Small parts
// moving among its layers are holes in it, drawn again with the layers in their own rectangles.
#include <algorithm>
#include <cmath>

#include "platform/services/heap.h"
#include "platform/render/software/compositor.h"

namespace eg {

namespace {
constexpr int kSettleFrames = 3;    // frames the leading draws must hold before they are composed
constexpr int kGrowFrames = 300;    // and before they join a backdrop that holds
constexpr size_t kLeast = 2;        // composing one opaque layer would save nothing
constexpr int kReleaseFrames = 180;  // frames a backdrop holds before its layers let go of their pixels
// Of the view's pixels: a hole's rectangle at most, all holes' together, and a layer at least
// (holes are worth drawing over the texture only under a layer that large).
constexpr int64_t kHoleShare = 16, kHolesShare = 4, kLayerShare = 8;

int64_t areaIn(const SDL_Rect& r, const SDL_Rect& clip) {
  SDL_Rect cut;
  return SDL_IntersectRect(&r, &clip, &cut) ? int64_t(cut.w) * cut.h : 0;
}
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
    if (packable(d, b.covered)) any |= pack(*d.raster);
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
  backdrop_.forget();
  backdrop_.sourcesReleased = false;
}

bool Compositor::takeLeadingDraws(uint32_t background) {
  Backdrop& b = backdrop_;
  // This frame's leading world sprites, as they would be drawn.
  b.now.clear();
  b.nowIds.clear();
  const size_t leadingEnd = std::min(r_.items.size(), leadingLimit_);
  for (size_t leading = 0; leading < leadingEnd; ++leading) {
    const DrawItem& it = r_.items[leading];
    if (it.band != 0 || it.kind != DrawKind::Sprite) break;
    SpriteDraw d;
    r_.spriteDraw(static_cast<const SpriteRenderer&>(*it.comp), d);
    b.now.push_back(d);
    b.nowIds.push_back({it.comp, it.serial, it.order});
  }
  const bool sameView = background == b.bakedBackground && SDL_RectEquals(&r_.clipRect, &b.bakedClip);
  // Each draw's age follows its part, wherever others came or went before it.
  b.nowAges.resize(b.now.size());
  size_t i = 0;
  for (size_t j = 0; j < b.now.size(); ++j) {
    while (i < b.lastIds.size() && b.lastIds[i].before(b.nowIds[j])) ++i;
    const bool held = sameView && i < b.lastIds.size() && b.lastIds[i] == b.nowIds[j] && b.last[i] == b.now[j];
    b.nowAges[j] = held ? b.ages[i] + 1 : 0;
  }
  std::swap(b.now, b.last);   // b.last: this frame's draws from here on
  std::swap(b.nowIds, b.lastIds);
  std::swap(b.nowAges, b.ages);
  b.bakedBackground = background;
  b.bakedClip = r_.clipRect;
  return sameView;
}

bool Compositor::fitsHole(const SpriteDraw& d, int64_t& room) const {
  if (!d.raster) return true;   // not drawn
  const int64_t view = int64_t(r_.clipRect.w) * r_.clipRect.h, area = areaIn(footprint(d), r_.clipRect);
  if (area * kHoleShare > view || area > room) return false;
  room -= area;
  return true;
}

namespace {

// Whether now is was moved by whole pixels: the same raster, size, turn and tint, landing that
// many pixels on. The first pair found sets the move (dx, dy) the rest must share.
bool movedBy(const SpriteDraw& was, const SpriteDraw& now, bool first, int& dx, int& dy) {
  if (was.raster != now.raster || was.dst.w != now.dst.w || was.dst.h != now.dst.h || was.angle != 0 ||
      now.angle != 0 || was.flip != now.flip || was.rgba != now.rgba || was.center.x != now.center.x ||
      was.center.y != now.center.y)
    return false;
  const int ix = int(now.dst.x) - int(was.dst.x), iy = int(now.dst.y) - int(was.dst.y);
  if (std::abs(now.dst.x - was.dst.x - float(ix)) > 1e-3f || std::abs(now.dst.y - was.dst.y - float(iy)) > 1e-3f)
    return false;
  if (first) {
    dx = ix;
    dy = iy;
  }
  return ix == dx && iy == dy;
}

}  // namespace

bool Compositor::backdropHolds(bool sameView) {
  Backdrop& b = backdrop_;
  b.covered = 0;
  b.hole.clear();
  b.shiftX = b.shiftY = 0;
  if (!b.texture || b.w != r_.width || b.h != r_.height || b.baked.empty() || !sameView) return false;
  int64_t room = int64_t(r_.clipRect.w) * r_.clipRect.h / kHolesShare;
  // Held draws the same or, all of them together, moved by whole pixels (the view shakes).
  size_t k = 0;
  bool first = true;
  for (size_t i = 0; i < b.last.size() && k < b.baked.size(); ++i) {
    const bool held = b.lastIds[i] == b.bakedIds[k];
    const SpriteDraw& now = b.last[i];
    if (held && (now.raster || b.baked[k].raster)) {
      const bool same = now == b.baked[k];   // a turned part, too, as long as nothing moves
      if (same ? !first && (b.shiftX != 0 || b.shiftY != 0) : !movedBy(b.baked[k], now, first, b.shiftX, b.shiftY)) break;
      first = false;
    }
    if (!held && !fitsHole(now, room)) break;
    b.hole.push_back(held ? 0 : 1);
    k += held;
  }
  if (k < b.baked.size()) {
    b.hole.clear();
    b.shiftX = b.shiftY = 0;
    return false;
  }
  b.covered = b.hole.size();
  return true;
}

size_t Compositor::extendBackdrop(int frames) {
  Backdrop& b = backdrop_;
  int64_t room = int64_t(r_.clipRect.w) * r_.clipRect.h / kHolesShare;
  for (size_t i = 0; i < b.covered; ++i)
    if (b.hole[i] && b.last[i].raster) room -= areaIn(footprint(b.last[i]), r_.clipRect);
  const size_t from = b.covered;
  size_t end = from;
  for (; end < b.last.size(); ++end) {
    if (b.ages[end] >= frames) b.hole.push_back(0);
    else if (fitsHole(b.last[end], room)) b.hole.push_back(1);
    else break;
  }
  // New holes count only under a large layer that joins after them; the draw pass takes the rest.
  const int64_t view = int64_t(r_.clipRect.w) * r_.clipRect.h;
  size_t large = from;   // one past the last large layer that joins
  for (size_t i = from; i < end; ++i)
    if (!b.hole[i] && b.last[i].raster && areaIn(footprint(b.last[i]), r_.clipRect) * kLayerShare >= view) large = i + 1;
  size_t cut = large;
  while (cut < end && !b.hole[cut]) ++cut;
  b.hole.resize(cut);
  return cut;
}

bool Compositor::compose(size_t from, size_t want, uint32_t background) {
  Backdrop& b = backdrop_;
  // The layers pack their pixels before the texture is made and are unpacked one at a time to
  // be drawn into it, so the whole layers and the composed picture never take memory at once;
  // with holes, the layers are drawn again where the holes are and keep their pixels.
  bool packed = false;
  const bool holed = std::find(b.hole.begin(), b.hole.begin() + long(want), uint8_t(1)) != b.hole.begin() + long(want);
  for (size_t i = from; i < want && !holed; ++i)
    if (packable(b.last[i], want)) packed |= pack(*b.last[i].raster);
  if (packed) {
    r_.countRasters();
    returnFreedMemory();
  }
  // On a target whose pixels are at hand the layers are drawn there, with the direct blits, and
  // the picture taken into the texture: SDL would blend them into a texture one pixel at a time.
  SDL_Surface* onto = directSurface();
  const bool streaming = onto != nullptr;
  if (!b.texture || b.w != r_.width || b.h != r_.height || b.streaming != streaming) {
    if (b.texture) SDL_DestroyTexture(b.texture);
    b.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888,
                                  streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, r_.width, r_.height);
    b.w = r_.width;
    b.h = r_.height;
    b.streaming = streaming;
    ++b.version;
    if (from > 0) {   // the texture held the first layers
      b.baked.clear();
      b.bakedIds.clear();
      return false;
    }
  }
  if (!b.texture || (!streaming && SDL_SetRenderTarget(sdl_, b.texture) != 0)) return false;
  if (from == 0) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, Uint8(background >> 16), Uint8(background >> 8), Uint8(background), 255);
    SDL_RenderFillRect(sdl_, &r_.clipRect);
    b.baked.clear();
    b.bakedIds.clear();
  } else if (streaming) {
    putBackdrop();   // what the new layers go over
  }
  const int drawnBefore = r_.stats.drawn;
  for (size_t i = from; i < want; ++i) {
    if (b.hole[i]) continue;
    if (b.last[i].raster) issueLent(b.last[i]);
    b.baked.push_back(b.last[i]);
    b.bakedIds.push_back(b.lastIds[i]);
  }
  r_.stats.drawn = drawnBefore;
  if (streaming) takeBackdrop(onto);
  else SDL_SetRenderTarget(sdl_, nullptr);
  SDL_RenderSetClipRect(sdl_, &r_.clipRect);
  SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
  b.sourcesReleased = false;
  b.shown = streaming;
  ++b.version;
  return true;
}

void Compositor::takeBackdrop(SDL_Surface* onto) {
  Backdrop& b = backdrop_;
  SDL_RenderFlush(sdl_);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(b.texture, &r_.clipRect, &pixels, &pitch) != 0) return;
  if (SDL_MUSTLOCK(onto)) SDL_LockSurface(onto);
  const SDL_Rect& c = r_.clipRect;
  for (int y = 0; y < c.h; ++y)
    std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(onto->pixels) + size_t(c.y + y) * size_t(onto->pitch)) + c.x,
                c.w, reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch)));
  if (SDL_MUSTLOCK(onto)) SDL_UnlockSurface(onto);
  SDL_UnlockTexture(b.texture);
  dirty_.clearNow();   // the view shows the texture now, whatever was drawn over it so far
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

void Compositor::redrawArea(const SDL_Rect& area, uint32_t background) {
  Backdrop& b = backdrop_;
  SDL_RenderSetClipRect(sdl_, &area);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, Uint8(background >> 16), Uint8(background >> 8), Uint8(background), 255);
  SDL_RenderFillRect(sdl_, &area);
  dirty_.touch(area);
  for (size_t i = 0; i < b.covered; ++i) {
    if (!b.last[i].raster) continue;
    const SDL_Rect f = footprint(b.last[i]);
    if (!SDL_HasIntersection(&f, &area)) continue;
    // A layer that gave up its pixels for the texture is drawn from its runs: a shake's open
    // edges must not unpack the whole layer while the texture lives.
    const SpriteDraw& d = b.last[i];
    const RasterEntry& e = *d.raster;
    if (e.released() && d.flip == 0 && d.angle == 0 && int(d.dst.w) == e.w && int(d.dst.h) == e.h &&
        blitRuns(e, int(d.dst.x), int(d.dst.y), d.rgba)) {
      ++r_.stats.drawn;
      continue;
    }
    sprite(d);
  }
  SDL_RenderSetClipRect(sdl_, &r_.clipRect);
}

void Compositor::drawHoles(uint32_t background) {
  Backdrop& b = backdrop_;
  // Within a hole's rectangle every draw the backdrop stands for goes again, in order, over the
  // background: there the picture is the plain drawing's.
  for (size_t h = 0; h < b.covered; ++h) {
    if (!b.hole[h] || !b.last[h].raster) continue;
    SDL_Rect area = footprint(b.last[h]);
    if (SDL_IntersectRect(&area, &r_.clipRect, &area)) redrawArea(area, background);
  }
}

void Compositor::putShifted(uint32_t background) {
  Backdrop& b = backdrop_;
  const SDL_Rect& c = r_.clipRect;
  const int dx = b.shiftX, dy = b.shiftY;
  // The texture moved with the view; the edges it leaves open are drawn as they are.
  const SDL_Rect moved{c.x + dx, c.y + dy, c.w, c.h};
  dirty_.touch(c);   // the target shows it moved: the next frame puts it whole
  SDL_Rect to;
  if (!SDL_IntersectRect(&moved, &c, &to)) {
    redrawArea(c, background);
    return;
  }
  const SDL_Rect from{to.x - dx, to.y - dy, to.w, to.h};
  SDL_RenderCopy(sdl_, b.texture, &from, &to);
  const SDL_Rect open[2] = {{dx > 0 ? c.x : to.x + to.w, c.y, c.w - to.w, c.h},
                            {to.x, dy > 0 ? c.y : to.y + to.h, to.w, c.h - to.h}};
  for (const SDL_Rect& edge : open) {
    SDL_Rect area;
    if (edge.w > 0 && edge.h > 0 && SDL_IntersectRect(&edge, &c, &area)) redrawArea(area, background);
  }
}

size_t Compositor::backdrop(uint32_t background) {
  Backdrop& b = backdrop_;
  const bool sameView = takeLeadingDraws(background);
  // A broken backdrop is rebuilt at once from what has settled; it grows only by draws that have
  // held much longer, so a car waiting at the kerb does not cost a rebuild each time it moves.
  const bool holds = backdropHolds(sameView);
  const bool shifted = holds && (b.shiftX != 0 || b.shiftY != 0);
  const size_t held = b.covered;
  const size_t want = shifted ? held : extendBackdrop(holds ? kGrowFrames : kSettleFrames);
  // One layer alone is worth composing when it is blended (the texture is copied) and gives its
  // pixels up for the texture's memory.
  size_t joining = 0;
  bool blended = false;
  for (size_t i = held; i < want; ++i) {
    const SpriteDraw& d = b.last[i];
    joining += !b.hole[i];
    blended |= !b.hole[i] && d.raster && !(d.raster->opaque && d.rgba == 0xffffffffu) &&
               (d.raster->released() || packable(d, want));
  }
  if (joining == 1 && blended && want == 1) joining = kLeast;
  // Growing a backdrop that holds draws only the new layers over it: what it holds is the
  // picture the first ones leave, and its layers may have let go of their pixels.
  const bool composed = joining > 0 && (holds || joining >= kLeast) && compose(holds ? held : 0, want, background);
  b.covered = composed ? want : holds ? held : 0;
  b.hole.resize(b.covered);
  if (!holds && !composed) b.baked.clear();
  if (b.baked.empty()) return 0;
  // Composed and holding a good while: its layers' own pixels serve nothing until it breaks.
  int youngest = kReleaseFrames;
  for (size_t i = 0; i < b.covered; ++i) youngest = std::min(youngest, b.hole[i] ? -1 : b.ages[i]);
  if (!b.sourcesReleased && youngest >= kReleaseFrames) releaseBakedSources();
  const int drawn = r_.stats.drawn;
  if (shifted) putShifted(background);
  else if (!b.shown) putBackdrop();
  b.shown = false;
  dirty_.down = true;
  drawHoles(background);
  r_.stats.drawn = drawn;
  for (size_t i = 0; i < b.covered; ++i) r_.stats.drawn += b.last[i].raster ? 1 : 0;
  return b.covered;
}

}  // namespace eg
