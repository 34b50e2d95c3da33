// Rasters that keep less than their whole pixels: a star field in the pieces that hold a star,
// a picture left undrawn for seconds packed; each draws what plain drawing draws, and is made
// whole again (not rasterised) the moment it is drawn another way. (SDL's own drawing, the plain
// path, rounds translucent pixels a shade apart from the direct blit: compared with the whole
// texture blitted directly instead.)
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/render/render.h"
#include "platform/render/renderer_impl.h"
#include "render_fixture.h"

namespace eg::test {
namespace {

std::string differ(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return "sizes differ";
  size_t n = 0, first = 0;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && n++ == 0) first = i;
  if (n == 0) return "";
  char buf[128];
  std::snprintf(buf, sizeof buf, "%zu pixels differ, first at %zu, %zu: %08x vs %08x", n, first % 960, first / 960, a[first], b[first]);
  return buf;
}

struct Field {
  Game game{[] {
    GameConfig cfg = renderConfig(960, 540, "raster_pieces");
    cfg.profile = true;   // every frame drawn, as in play
    return cfg;
  }()};
  Scene& scene = game.emptyScene();
  const Renderer& renderer = *game.renderer();

  GameObject& add(const char* name, const char* sprite, int order, Vec2 at = {0, 0}) {
    GameObject& o = scene.newObject(name, nullptr);
    o.setPosition({at.x, at.y, 0});
    auto& r = static_cast<SpriteRenderer&>(scene.newComponent(o, "SpriteRenderer"));
    r.sprite = game.assets().sprite(sprite);
    r.order = order;
    scene.startNewObjects(o);
    return o;
  }
  std::vector<uint32_t> picture(bool shortcuts = true) { return framePixels(game, shortcuts); }
  uint64_t wholeBytes(const char* sprite) {
    const Sprite& s = *game.assets().sprite(sprite);
    const float ppu = renderer.pixelsPerUnit();
    return uint64_t(rasterWidth(s, ppu)) * uint64_t(rasterHeight(s, ppu)) * 4;
  }
};

// Scrolling (blitted directly) or still (composed into the backdrop), the field stays in pieces.
TEST(RasterPieces, AStarFieldKeepsTheStarsAloneAndIsMadeWholeWhenDrawnAnotherWay) {
  for (bool scrolls : {true, false}) {
    Field f;
    if (!scrolls) f.add("Sky", "white_square", -1);   // with the stars, a backdrop to compose
    GameObject& stars = f.add("Stars", "stars_far", 0);
    for (int i = 0; i < 30; ++i) {
      if (scrolls) stars.setPosition({-0.05f * float(i), 0, 0});
      f.game.frame();
    }
    const uint64_t whole = f.wholeBytes("stars_far");
    const uint64_t made = f.renderer.stats().spriteRasters;
    const uint64_t sky = scrolls ? 0 : f.wholeBytes("white_square");
    EXPECT_GT(f.renderer.stats().rasterBytes, sky);
    EXPECT_LT((f.renderer.stats().rasterBytes - sky) * 8, whole) << "scrolls " << scrolls;
    const std::vector<uint32_t> pieces = f.picture();
    f.picture(false);   // SDL's own drawing needs the whole texture
    EXPECT_EQ(f.renderer.stats().rasterBytes, sky + whole) << "plain drawing made it whole";
    EXPECT_EQ(f.renderer.stats().spriteRasters, made) << "from its pieces, not rasterised again";
    EXPECT_EQ(differ(f.picture(), pieces), "") << "the whole texture draws what its pieces drew; scrolls " << scrolls;
  }
}

TEST(RasterPieces, APictureLeftUndrawnPacksItsPixelsUntilItIsDrawnAgain) {
  Field f;
  GameObject& sign = f.add("Sign", "test_arrow", 0, {2, 1});   // alone: no backdrop composed
  f.game.frame();
  const std::vector<uint32_t> shown = f.picture();
  const uint64_t held = f.renderer.stats().rasterBytes;
  const uint64_t made = f.renderer.stats().spriteRasters;

  sign.setActive(false);
  f.game.frames(200);
  EXPECT_EQ(f.renderer.stats().rasterBytes, held) << "a few seconds away keep it as it is";
  f.game.frames(200);
  EXPECT_LT(f.renderer.stats().rasterBytes, held) << "packed";

  sign.setActive(true);
  f.game.frame();
  EXPECT_EQ(differ(f.picture(), shown), "");
  EXPECT_EQ(f.renderer.stats().rasterBytes, held) << "unpacked as it is drawn";
  EXPECT_EQ(f.renderer.stats().spriteRasters, made) << "not rasterised again";
}

}  // namespace
}  // namespace eg::test
