// A turned or mirrored copy made by the renderer itself holds exactly the pixels SDL's own turn
// puts on the same canvas: pictures of odd and even sizes, drawn at their own size, smaller and
// larger, through angles of every quarter, mirrored either way or both, with translucent and
// clear pixels. A part turned or stretched straight onto the target leaves the pixels its copy
// would, tinted or not, wherever it lands, over the screen's edges too.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/render/renderer_impl.h"
#include "platform/render/software/compositor.h"
#include "platform/render/software/blend_runs.h"
#include "render_fixture.h"

namespace eg::test {
namespace {

TEST(RendererTurn, TurnedHereAsSdlTurnsIt) {
  Game game(renderConfig(320, 240, "render_turn"));
  Renderer::Impl& m = game.renderer()->impl();
  std::mt19937 rng(7);
  int compared = 0;
  for (auto [rw, rh] : {std::pair{24, 67}, {50, 76}, {97, 97}, {33, 8}}) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, rw, rh, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int i = 0; i < rw * rh; ++i) {
      uint32_t p = rng();
      if (p % 4 == 0) p &= 0x00ffffffu;   // clear, with a colour
      if (p % 5 == 0) p |= 0xff000000u;   // opaque
      px[size_t(i)] = p;
    }
    RasterEntry e;
    e.w = rw;
    e.h = rh;
    e.texture = m.makeTexture(s, e.coverage[0]);
    SDL_FreeSurface(s);
    ASSERT_NE(e.texture, nullptr);
    for (auto [w, h] : {std::pair{rw, rh}, {rw * 3 / 4 + 2, rh - 3}, {rw + 9, rh * 5 / 4}})
    for (int degrees : {0, 1, 14, 45, 89, 91, 135, 180, 199, 271, 359, -18, -120})
      for (int flip : {0, 1, 2, 3}) {
        if (degrees == 0 && w == rw && h == rh) continue;   // nothing to copy
        const double rad = degrees * 3.14159265358979323846 / 180.0;
        const double c = std::abs(std::cos(rad)), sn = std::abs(std::sin(rad));
        int tw = std::max(w, int(std::ceil(w * c + h * sn))) + 2, th = std::max(h, int(std::ceil(w * sn + h * c))) + 2;
        tw += (tw - w) & 1;
        th += (th - h) & 1;
        std::vector<uint32_t> here(size_t(tw) * size_t(th), 0);
        if (!m.compositor->turnHere(e, w, h, tw, th, degrees, flip, here.data())) {
          EXPECT_TRUE(degrees != 0 && degrees % 90 == 0) << "only quarter turns stay with SDL";
          continue;
        }
        SDL_Texture* canvas = SDL_CreateTexture(m.sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
        const SDL_FRect at{float(tw - w) / 2, float(th - h) / 2, float(w), float(h)};
        m.compositor->bake(canvas, e, &at, double(degrees), flip);
        std::vector<uint32_t> sdl(here.size());
        SDL_SetRenderTarget(m.sdl, canvas);
        ASSERT_EQ(SDL_RenderReadPixels(m.sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, sdl.data(), tw * 4), 0);
        SDL_SetRenderTarget(m.sdl, nullptr);
        SDL_DestroyTexture(canvas);
        EXPECT_EQ(here, sdl) << w << "x" << h << " turned " << degrees << " flip " << flip;
        ++compared;
      }
    e.destroy();
  }
  EXPECT_GT(compared, 500);
}

// A picture of random pixels, clear, translucent and opaque, as a readable raster.
RasterEntry randomRaster(Renderer::Impl& m, int w, int h, std::mt19937& rng) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int i = 0; i < w * h; ++i) {
    uint32_t p = rng();
    if (p % 4 == 0) p &= 0x00ffffffu;
    if (p % 5 == 0) p |= 0xff000000u;
    px[size_t(i)] = p;
  }
  RasterEntry e;
  e.w = w;
  e.h = h;
  e.texture = m.makeTexture(s, e.coverage[0]);
  SDL_FreeSurface(s);
  return e;
}

// The target's pixels, and a way to put them back.
struct Target {
  SDL_Surface* s;
  std::vector<uint32_t> under;
  explicit Target(SDL_Surface* surface, std::mt19937& rng) : s(surface), under(size_t(s->w) * size_t(s->h)) {
    for (auto& p : under) p = rng() | 0xff000000u;
  }
  void reset() {
    for (int y = 0; y < s->h; ++y)
      std::copy_n(under.data() + size_t(y) * size_t(s->w), s->w,
                  reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch)));
  }
  std::vector<uint32_t> pixels() const {
    std::vector<uint32_t> px(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y)
      std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch)),
                  s->w, px.data() + size_t(y) * size_t(s->w));
    return px;
  }
  // A tw x th canvas blended on at (x, y), as a copy's direct blit blends it.
  std::vector<uint32_t> withCanvas(const std::vector<uint32_t>& canvas, int tw, int th, int x, int y, uint32_t rgba) const {
    std::vector<uint32_t> px = under;
    const blend::Tint t(rgba);
    for (int row = std::max(0, y); row < std::min(s->h, y + th); ++row) {
      const int from = std::max(0, x), to = std::min(s->w, x + tw);
      if (to > from)
        blend::run(canvas.data() + size_t(row - y) * size_t(tw) + size_t(from - x), px.data() + size_t(row) * size_t(s->w) + size_t(from),
                   to - from, t, blend::Width::Plain);
    }
    return px;
  }
};

TEST(RendererTurn, TurnedAndStretchedStraightOntoTheTargetAsFromACopy) {
  Game game(renderConfig(320, 240, "render_turn_onto"));
  Renderer::Impl& m = game.renderer()->impl();
  ASSERT_NE(m.target, nullptr);
  std::mt19937 rng(5);
  Target target(m.target, rng);
  m.compositor->beginFrame();
  int compared = 0;
  for (auto [rw, rh] : {std::pair{24, 67}, {97, 97}, {33, 8}}) {
    RasterEntry e = randomRaster(m, rw, rh, rng);
    ASSERT_NE(e.texture, nullptr);
    // Inside, and over each edge.
    for (auto [cx, cy] : {std::pair{160.3f, 120.7f}, {-10.5f, 60.2f}, {315.9f, 238.1f}, {100.0f, -20.0f}})
      for (uint32_t rgba : {0xffffffffu, 0xc0804080u})
        for (int flip : {0, 1, 2, 3}) {
          for (int degrees : {1, 33, 45, 134, 200, 359}) {
            int tw = 0, th = 0;
            turnedCanvas(rw, rh, degrees, tw, th);
            std::vector<uint32_t> canvas(size_t(tw) * size_t(th), 0);
            ASSERT_TRUE(m.compositor->turnHere(e, rw, rh, tw, th, degrees, flip, canvas.data()));
            target.reset();
            ASSERT_TRUE(m.compositor->turnOnto(e, degrees, flip, cx, cy, rgba));
            EXPECT_EQ(target.pixels(), target.withCanvas(canvas, tw, th, int(cx - float(tw) / 2), int(cy - float(th) / 2), rgba))
                << rw << "x" << rh << " turned " << degrees << " flip " << flip << " at " << cx << ", " << cy;
            ++compared;
          }
          // Stretched to another size, unturned: the copy's picture lies a pixel into its canvas.
          const int w = rw * 3 / 2, h = rh * 2 / 3 + 1, x = int(cx) - w / 2, y = int(cy) - h / 2;
          int tw = 0, th = 0;
          turnedCanvas(w, h, 0, tw, th);
          std::vector<uint32_t> canvas(size_t(tw) * size_t(th), 0);
          ASSERT_TRUE(m.compositor->turnHere(e, w, h, tw, th, 0, flip, canvas.data()));
          target.reset();
          ASSERT_TRUE(m.compositor->scaleOnto(e, w, h, x, y, flip, rgba));
          EXPECT_EQ(target.pixels(), target.withCanvas(canvas, tw, th, x - (tw - w) / 2, y - (th - h) / 2, rgba))
              << rw << "x" << rh << " stretched to " << w << "x" << h << " flip " << flip;
          ++compared;
        }
    e.destroy();
  }
  EXPECT_GT(compared, 600);
}

}  // namespace
}  // namespace eg::test
