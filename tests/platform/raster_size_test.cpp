// Sprite rasters stay within what a texture holds, whatever the sprite's size or the screen's
// density: a long side is scaled down with the aspect kept; NaN or infinity give a 1-pixel raster.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/renderer_impl.h"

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

}  // namespace
}  // namespace eg
