// Rasters packed as runs of equal pixels: a still backdrop layer's pixels once the composed
// backdrop holds it, and any picture left undrawn for a while. Unpacked into a texture when drawn.
#include <algorithm>

#include "platform/services/heap.h"
#include "platform/render/software/blend_runs.h"
#include "platform/render/software/compositor.h"

namespace eg {

bool Compositor::pack(RasterEntry& e) {
  void* pixels = nullptr;
  int pitch = 0;
  if (!software_ || !e.texture || e.coverage[0].rows.empty() || SDL_LockTexture(e.texture, nullptr, &pixels, &pitch) != 0)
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

bool Compositor::ensurePixels(RasterEntry& e) {
  if (!e.pieces.empty()) return joinPieces(e);
  if (!e.released()) return true;
  e.keep = true;   // needed again: packing it again could cost this again and again
  std::vector<uint32_t> runs = std::move(e.packed);
  e.packed = {};
  unpack(e, runs);
  r_.countRasters();
  return e.texture != nullptr;
}

void Compositor::issueLent(const SpriteDraw& d) {
  RasterEntry& e = *d.raster;
  // A backdrop rebuilt again and again would unpack its layers each time: they stay whole then.
  constexpr uint32_t kMostLends = 8;
  if ((!e.released() && e.pieces.empty()) || ++e.lends > kMostLends) {
    sprite(d);
    return;
  }
  // Made whole for the draw, with the pieces or runs set aside so the draw takes the texture
  // (composing draws to a texture, where pieces are not blitted directly), then put back.
  if (!e.pieces.empty()) {
    std::vector<RasterEntry::Piece> pieces = std::move(e.pieces);
    e.pieces = {};
    if (wholeFromPieces(e, pieces)) sprite(d);
    e.pieces = std::move(pieces);
  } else {
    std::vector<uint32_t> runs = std::move(e.packed);
    e.packed = {};
    if (unpack(e, runs)) sprite(d);
    e.packed = std::move(runs);
  }
  e.dropTexture();
}

bool Compositor::unpack(RasterEntry& e, const std::vector<uint32_t>& runs) {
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

bool Compositor::blitRuns(const RasterEntry& e, int x, int y, uint32_t rgba) {
  SDL_Surface* s = directSurface();
  if (!s || !e.released()) return false;
  SDL_Rect area;
  if (!landing(x, y, e.w, e.h, area, true)) return true;
  SDL_RenderFlush(sdl_);   // what was asked before lies under this
  if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
  const blend::Tint t(rgba);
  const bool plain = rgba == 0xffffffffu;
  const std::vector<uint32_t>& runs = e.packed;
  const int x0 = area.x - x, x1 = x0 + area.w;   // source columns that land inside the clip
  constexpr int kChunk = 256;
  uint32_t same[kChunk];   // one run's pixel, as many times as a blend takes at once
  size_t at = 0;
  for (int sy = 0; sy < area.y - y + area.h && at + 1 < runs.size(); ++sy) {
    const bool shown = sy >= area.y - y;
    // Only a shown row has pixels on the target; dst + column stays inside it for columns in the clip.
    uint32_t* dst = nullptr;
    if (shown) dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y + sy) * size_t(s->pitch));
    for (int sx = 0; sx < e.w && at + 1 < runs.size(); at += 2) {
      const int from = std::max(sx, x0), to = std::min(sx + int(runs[at]), x1);
      const uint32_t p = runs[at + 1];
      sx += int(runs[at]);
      if (!shown || from >= to || (p >> 24) == 0 || t.a == 0) continue;
      if (plain && (p >> 24) == 255) {
        std::fill(dst + (x + from), dst + (x + to), p);
        continue;
      }
      std::fill_n(same, std::min(kChunk, to - from), p);
      for (int i = from; i < to; i += kChunk) blend::run(same, dst + (x + i), std::min(kChunk, to - i), t);
    }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return true;
}

void Compositor::packIdle() {
  // A picture no frame has drawn for seconds (the sky left behind at take-off, a closed window)
  // keeps its pixels packed until it is drawn again, even one unpacked before: packing it once
  // more every few seconds at most costs little. Looked over now and then, not every frame.
  constexpr uint32_t kIdleFrames = 300, kEvery = 30;
  if (r_.frame % kEvery != 0) return;
  bool any = false;
  for (auto& [k, e] : r_.rasters)
    if (e.texture && e.frame != 0 && r_.frame - e.frame >= kIdleFrames && !e.mirrored())
      any |= pack(e);
  if (any) {
    r_.countRasters();
    returnFreedMemory();
  }
}

}  // namespace eg
