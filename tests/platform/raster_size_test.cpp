// Sprite rasters stay within what a texture holds, whatever the sprite's size or the screen's
// density: a long side is scaled down with the aspect kept; NaN or infinity give a 1-pixel raster.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/renderer_impl.h"

namespace eg {
namespace {

TEST(RasterSize, ClampedToATextureWithTheAspectKept) {
  struct Case {
    Vec2 size;
    float ppu;
    int w, h;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<Case> cases = {
      {{2, 1}, 108, 216, 108},                 // ordinary
      {{400, 300}, 108, 8192, 6144},           // the oversized sprite
      {{1, 1}, 2000, 2000, 2000},              // a 20000-pixel-high screen would ask for this
      {{40, 2}, 2000, 8192, 410},
      {{1, 1}, inf, 1, 1},
      {{1, 1}, std::nanf(""), 1, 1},
      {{0.001f, 0.001f}, 108, 1, 1},
  };
  for (auto& c : cases) {
    Sprite s;
    s.size = c.size;
    EXPECT_EQ(rasterWidth(s, c.ppu), c.w) << c.size.x << "x" << c.size.y << " at " << c.ppu;
    EXPECT_EQ(rasterHeight(s, c.ppu), c.h) << c.size.x << "x" << c.size.y << " at " << c.ppu;
  }
}

// A picture the rasteriser made a little larger than asked is scaled down within its own pixels,
// to exactly what SDL's scaled blit into a new surface gives.
TEST(RasterSize, ShrinkingInPlaceGivesWhatABlitIntoANewPictureGives) {
  struct Case { int fromW, fromH, w, h; };
  const Case cases[] = {{1923, 1080, 1922, 1080}, {101, 50, 100, 50}, {64, 64, 40, 33}, {30, 31, 30, 29}, {17, 9, 17, 9}};
  uint32_t seed = 12345;
  for (const Case& c : cases) {
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormat(0, c.fromW, c.fromH, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_TRUE(from);
    for (int y = 0; y < c.fromH; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(from->pixels) + size_t(y) * size_t(from->pitch));
      for (int x = 0; x < c.fromW; ++x) row[x] = seed = seed * 1664525u + 1013904223u;
    }
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(expected);
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect all{0, 0, c.w, c.h};
    ASSERT_EQ(SDL_BlitScaled(from, nullptr, expected, &all), 0);
    SDL_Surface* shrunk = shrunkInPlace(from, c.w, c.h);
    ASSERT_TRUE(shrunk) << c.fromW << "x" << c.fromH;
    ASSERT_EQ(shrunk->format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(shrunk->w, c.w);
    ASSERT_EQ(shrunk->h, c.h);
    int differ = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        differ += static_cast<const uint32_t*>(shrunk->pixels)[size_t(y) * size_t(shrunk->pitch / 4) + size_t(x)] !=
                  static_cast<const uint32_t*>(expected->pixels)[size_t(y) * size_t(expected->pitch / 4) + size_t(x)];
    EXPECT_EQ(differ, 0) << c.fromW << "x" << c.fromH << " to " << c.w << "x" << c.h;
    SDL_FreeSurface(shrunk);
    SDL_FreeSurface(expected);
  }
  SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ABGR8888);
  EXPECT_FALSE(shrunkInPlace(small, 11, 10)) << "a larger picture is not made in place";
  SDL_FreeSurface(small);
}

}  // namespace
}  // namespace eg
