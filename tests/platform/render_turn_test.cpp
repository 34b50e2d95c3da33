// A turned or mirrored copy made by the renderer itself holds exactly the pixels SDL's own turn
// puts on the same canvas: pictures of odd and even sizes, drawn at their own size, smaller and
// larger, through angles of every quarter, mirrored either way or both, with translucent and
// clear pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/render/renderer_impl.h"
#include "platform/render/software/compositor.h"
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

}  // namespace
}  // namespace eg::test
