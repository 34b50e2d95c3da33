// White rasters held as their alpha alone. The damage vignette is a white gradient that only its
// tint colours: four bytes a pixel would hold three that never vary.
#include <algorithm>

#include "platform/render/software/compositor.h"

namespace eg {

namespace {
constexpr uint32_t kWhite = 0xffffff;
constexpr size_t kMostClearWhiteRuns = 4096;   // past this the picture is not a plain white one
}  // namespace

bool AlphaMask::take(SDL_Surface* s) {
  clear();
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || s->w <= 0 || s->h <= 0) return false;
  SDL_LockSurface(s);
  std::vector<uint32_t> runs;
  bool white = true, translucent = false;
  const size_t w = size_t(s->w);
  for (int y = 0; y < s->h && white; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
    for (size_t x = 0; x < w; ++x) {
      const uint32_t p = row[x], a = p >> 24, rgb = p & kWhite;
      if (a != 0 && rgb != kWhite) { white = false; break; }
      if (a != 0xff) translucent = true;
      // A clear pixel's colour never shows when blended at its own size, but filtering (a stretch,
      // a turn) reads it: kept, as clear black or clear white, the two the rasteriser leaves.
      if (a == 0 && rgb != 0 && rgb != kWhite) { white = false; break; }
      if (a == 0 && rgb == kWhite) {
        const uint32_t at = uint32_t(size_t(y) * w + x);
        if (!runs.empty() && runs.back() == at) runs.back() = at + 1;
        else if (runs.size() / 2 >= kMostClearWhiteRuns) { white = false; break; }
        else runs.insert(runs.end(), {at, at + 1});
      }
    }
  }
  if (white && translucent) {
    alpha.resize(w * size_t(s->h));
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
      uint8_t* out = alpha.data() + size_t(y) * w;
      for (size_t x = 0; x < w; ++x) out[x] = uint8_t(row[x] >> 24);
    }
    clearWhite = std::move(runs);
    clearWhite.shrink_to_fit();
  }
  SDL_UnlockSurface(s);
  return !alpha.empty();
}

void AlphaMask::expand(uint32_t* pixels, int pitchPixels, int w, int h) const {
  for (int y = 0; y < h; ++y) {
    const uint8_t* in = alpha.data() + size_t(y) * size_t(w);
    uint32_t* out = pixels + size_t(y) * size_t(pitchPixels);
    for (int x = 0; x < w; ++x) out[x] = uint32_t(in[x]) << 24 | (in[x] ? kWhite : 0);
  }
  for (size_t i = 0; i + 1 < clearWhite.size(); i += 2)
    for (uint32_t at = clearWhite[i]; at < clearWhite[i + 1]; ++at)
      pixels[size_t(at / uint32_t(w)) * size_t(pitchPixels) + at % uint32_t(w)] = kWhite;
}

SDL_Texture* Compositor::textureOf(RasterEntry& e) {
  if (e.texture || e.mask.empty() || !sdl_) return e.texture;
  e.texture = writtenTexture(e.w, e.h, [&](uint32_t* pixels, int pitch) { e.mask.expand(pixels, pitch, e.w, e.h); });
  if (!e.texture) return nullptr;
  e.mask.clear();   // drawn from the texture from now on: the same pixels, one copy
  r_.countRasters();
  return e.texture;
}

}  // namespace eg
