// Mostly clear rasters (a field of stars as wide as two screens) kept as the small pieces that
// hold something: a layer that took ten megabytes keeps a few hundred kilobytes, and its direct
// blit walks the same pixels it walked in the whole texture.
#include <algorithm>

#include "platform/render/software/compositor.h"

namespace eg {

namespace {
constexpr int kTile = 32;                      // pixels a side of the grid the pieces come from
constexpr size_t kLeast = 512 * 1024;          // smaller rasters stay whole: little to gain
constexpr size_t kMostShare = 8;               // pieces hold at most 1/8 of the pixels
}  // namespace

bool Compositor::cutIntoPieces(RasterEntry& e, SDL_Surface* s) {
  if (!software_ || !sdl_ || s->format->format != SDL_PIXELFORMAT_ARGB8888 || size_t(s->w) * size_t(s->h) * 4 < kLeast)
    return false;
  // A pixel that is not all zero belongs to a piece, clear ones with a colour too (a stretch or a
  // turn reads them), so the whole raster is made again exactly from the pieces.
  struct Box { int x0, y0, x1, y1; };
  const int cols = (s->w + kTile - 1) / kTile, rows = (s->h + kTile - 1) / kTile;
  std::vector<Box> boxes(size_t(cols) * size_t(rows), Box{kTile, kTile, 0, 0});
  SDL_LockSurface(s);
  auto row = [&](int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
  };
  size_t kept = 0;
  // Tile by tile along each row: a clear run of a tile is one OR (vectorised), and a tile whose
  // box already spans its width only widens downwards, so the pixels of a busy picture are
  // looked at about once, not compared one by one.
  for (int y = 0; y < s->h; ++y) {
    const uint32_t* r = row(y);
    const int yy = y % kTile;
    Box* line = boxes.data() + size_t(y / kTile) * size_t(cols);
    for (int tx = 0; tx < cols; ++tx) {
      const uint32_t* p = r + size_t(tx) * kTile;
      const int n = std::min(kTile, s->w - tx * kTile);
      uint32_t any = 0;
      for (int i = 0; i < n; ++i) any |= p[i];
      if (!any) continue;
      Box& b = line[tx];
      b.y0 = std::min(b.y0, yy);
      b.y1 = yy + 1;
      if (b.x0 == 0 && b.x1 >= n) continue;
      int first = 0, last = n - 1;
      while (!p[first]) ++first;
      while (!p[last]) --last;
      b.x0 = std::min(b.x0, first);
      b.x1 = std::max(b.x1, last + 1);
    }
  }
  for (const Box& b : boxes) kept += b.x1 > b.x0 ? size_t(b.x1 - b.x0) * size_t(b.y1 - b.y0) : 0;
  bool cut = kept * kMostShare <= size_t(s->w) * size_t(s->h);
  for (size_t i = 0; cut && i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    if (b.x1 <= b.x0) continue;
    RasterEntry::Piece p;
    p.x = int(i % size_t(cols)) * kTile + b.x0;
    p.y = int(i / size_t(cols)) * kTile + b.y0;
    p.w = b.x1 - b.x0;
    p.h = b.y1 - b.y0;
    p.texture = writtenTexture(p.w, p.h, [&](uint32_t* pixels, int pitch) {
      for (int y = 0; y < p.h; ++y) std::copy_n(row(p.y + y) + p.x, p.w, pixels + size_t(y) * size_t(pitch));
      p.coverage.build(pixels, pitch, p.w, p.h);
    });
    cut = p.texture != nullptr;
    if (cut) e.pieces.push_back(std::move(p));
  }
  SDL_UnlockSurface(s);
  if (!cut) e.dropPieces();
  e.pieces.shrink_to_fit();
  return cut;
}

bool Compositor::blitPieces(const RasterEntry& e, int x, int y, uint32_t rgba) {
  if (e.pieces.empty() || !directSurface()) return false;
  for (const RasterEntry::Piece& p : e.pieces) blitDirect(p.texture, p.coverage, p.w, p.h, x + p.x, y + p.y, rgba);
  return true;
}

bool Compositor::wholeFromPieces(RasterEntry& e, const std::vector<RasterEntry::Piece>& pieces) {
  e.texture = writtenTexture(e.w, e.h, [&](uint32_t* pixels, int pitch) {
    for (int y = 0; y < e.h; ++y) std::fill_n(pixels + size_t(y) * size_t(pitch), e.w, 0u);
    for (const RasterEntry::Piece& p : pieces) {
      void* from = nullptr;
      int fromPitch = 0;
      if (SDL_LockTexture(p.texture, nullptr, &from, &fromPitch) != 0) continue;
      for (int y = 0; y < p.h; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from) + size_t(y) * size_t(fromPitch)),
                    p.w, pixels + size_t(p.y + y) * size_t(pitch) + size_t(p.x));
      SDL_UnlockTexture(p.texture);
    }
    e.coverage[0].build(pixels, pitch, e.w, e.h);
  });
  return e.texture != nullptr;
}

bool Compositor::joinPieces(RasterEntry& e) {
  if (e.pieces.empty()) return true;
  if (!wholeFromPieces(e, e.pieces)) return false;
  e.keep = true;   // drawn another way: kept whole from now on
  e.dropPieces();
  r_.countRasters();
  return true;
}

void RasterEntry::dropPieces() {
  for (Piece& p : pieces)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pieces = {};
}

}  // namespace eg
