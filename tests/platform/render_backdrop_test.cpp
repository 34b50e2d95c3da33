// The composed backdrop: still leading layers are drawn once into one texture; as it is composed
// they keep their own pixels packed, and unpack them the moment one is drawn another way.
#include <gtest/gtest.h>

#include <vector>

#include "platform/assets/assets.h"
#include "platform/render/render.h"
#include "render_fixture.h"

namespace eg::test {
namespace {

struct Street {
  Game game{[] {
    GameConfig cfg = renderConfig(960, 540, "render_backdrop");
    cfg.profile = true;   // every frame drawn, as in play, so the backdrop settles
    return cfg;
  }()};
  Scene& scene = game.emptyScene();
  GameObject& wall = layer("Wall", "white_square", {0, 0}, 0, 30);
  GameObject& sign = layer("Sign", "test_arrow", {2, 1}, 1, 1);
  // Shares the wall's raster but moves in front every frame: the wall keeps its pixels for it.
  GameObject& walker = layer("Walker", "white_square", {-3, -1}, 5, 1);

  GameObject& layer(const char* name, const char* sprite, Vec2 at, int order, float scale) {
    GameObject& o = scene.newObject(name, nullptr);
    o.setPosition({at.x, at.y, 0});
    o.setLocalScale({scale, scale});
    auto& r = static_cast<SpriteRenderer&>(scene.newComponent(o, "SpriteRenderer"));
    r.sprite = game.assets().sprite(sprite);
    r.order = order;
    r.color = order == 0 ? Color{0.2f, 0.3f, 0.5f, 1} : Color{1, 1, 1, 1};
    scene.startNewObjects(o);
    return o;
  }
  int step = 0;
  // The walker paces a round of 100 frames.
  void play(int frames) {
    for (int i = 0; i < frames; ++i, ++step) {
      walker.setPosition({-3.0f + 0.01f * float(step % 100), -1, 0});
      game.frame();
    }
  }
  std::vector<uint32_t> picture(bool shortcuts = true) { return framePixels(game, shortcuts); }
};

TEST(RendererBackdrop, StillLayersPackTheirPixelsAsTheyAreComposedAndTakeThemBackWhenDrawnAnotherWay) {
  Street s;
  const Renderer& r = *s.game.renderer();
  s.play(1);
  const uint64_t wholeBytes = r.stats().rasterBytes;   // nothing composed yet
  const uint64_t made = r.stats().spriteRasters;

  s.play(20);
  EXPECT_LT(r.stats().rasterBytes, wholeBytes) << "the sign packed its pixels as the backdrop was composed";
  EXPECT_GT(r.stats().rasterBytes, 0u) << "the wall keeps its texture: the walker draws it too";
  EXPECT_EQ(r.stats().rasters, 2u) << "a packed raster is still held";
  // Drawn without the backdrop, the sign is unpacked (not rasterised) and kept so.
  EXPECT_LE(largestShade(s.picture(), s.picture(false)), 2) << "the backdrop composed from packed layers shows what plain drawing does";
  EXPECT_EQ(r.stats().spriteRasters, made);
  EXPECT_EQ(r.stats().rasterBytes, wholeBytes);

  s.sign.setPosition({2.5f, 1, 0});   // the backdrop is composed anew
  s.play(400);
  EXPECT_EQ(r.stats().rasterBytes, wholeBytes) << "what was needed again is not packed twice";
  EXPECT_LE(largestShade(s.picture(), s.picture(false)), 2) << "the rebuilt backdrop draws what plain drawing draws";
}

// A layer over the packed ones moves: the backdrop is composed again beneath it from the packed
// layers, each unpacked only while it is drawn, so they stay packed.
TEST(RendererBackdrop, ComposingAgainLendsThePackedLayersTheirPixels) {
  Street s;
  const Renderer& r = *s.game.renderer();
  GameObject& lamp = s.layer("Lamp", "white_square", {-2, 2}, 2, 1);   // the walker's raster: never packed
  s.play(1);
  const uint64_t whole = r.stats().rasterBytes;
  s.play(20);
  const uint64_t packed = r.stats().rasterBytes;
  const uint64_t made = r.stats().spriteRasters;
  EXPECT_LT(packed, whole);
  for (int i = 0; i < 5; ++i) {
    lamp.setPosition({-2.0f + 0.5f * float(i), 2, 0});
    s.play(10);
    EXPECT_EQ(r.stats().rasterBytes, packed) << "the sign is still packed after composing " << i + 1 << " times more";
  }
  EXPECT_EQ(r.stats().spriteRasters, made);
  EXPECT_LE(largestShade(s.picture(), s.picture(false)), 2);
}

// A backdrop that grows by a layer that held much longer draws only that layer over it, so the
// packed layers beneath stay packed.
TEST(RendererBackdrop, GrowingOverPackedLayersLeavesThemPacked) {
  Street s;
  const Renderer& r = *s.game.renderer();
  s.play(400);
  const uint64_t packed = r.stats().rasterBytes;
  s.walker.setPosition({-3, -1, 0});
  s.walker.getComponent<SpriteRenderer>()->order = 2;   // now leads with the other two, still
  s.game.frames(400);
  EXPECT_LT(r.stats().rasterBytes, packed) << "nothing unpacked; the wall, now drawn only there, packed too";
  EXPECT_LE(largestShade(s.picture(), s.picture(false)), 2);
}

}  // namespace
}  // namespace eg::test

namespace eg::test {
namespace {

// A small part moving under a still layer is a hole in the backdrop: the layers are composed
// without it and drawn again, with it, only where it is. Frame after frame the picture is the
// plain drawing's, where it was and where it is.
TEST(RendererBackdrop, APartMovingUnderAStillLayerIsDrawnWithTheLayersWhereItIs) {
  Street s;
  GameObject& haze = s.layer("Haze", "white_square", {0, 0}, 10, 30);   // over the walker
  haze.getComponent<SpriteRenderer>()->color = {0.4f, 0.6f, 0.9f, 0.5f};
  s.play(30);
  for (int round = 0; round < 4; ++round) {
    s.play(7);
    EXPECT_LE(largestShade(s.picture(), s.picture(false)), 2) << "after " << s.step << " frames";
  }
}

}  // namespace
}  // namespace eg::test

namespace eg::test {
namespace {

// The view shakes: every layer lands some whole pixels away, so the backdrop is moved along and
// only the edges it leaves open are drawn; the picture is the plain drawing's, shaken or not.
TEST(RendererBackdrop, AShakenViewMovesTheBackdropAlong) {
  Street s;
  s.layer("Arrows", "test_arrow", {-8, 0}, 3, 12);   // across the view's left and top edges
  // A fraction of a pixel off the left edge: shaken right it lands a pixel short of the rest, as
  // rounding goes, and the backdrop cannot move along.
  s.layer("Edge", "test_arrow", {-7.894f, 3}, 4, 1);
  GameObject& haze = s.layer("Haze", "white_square", {0, 0}, 10, 30);   // the walker is a hole under it
  haze.getComponent<SpriteRenderer>()->color = {0.4f, 0.6f, 0.9f, 0.5f};
  s.play(30);
  Camera& cam = *s.game.scene().mainCamera();
  const Vec2 shakes[] = {{0.13f, -0.05f}, {-0.21f, 0.08f}, {0.02f, 0.3f}, {-0.4f, -0.27f}, {0, 0}};
  for (const Vec2& shake : shakes) {
    cam.shake = shake;
    s.play(1);
    std::vector<uint32_t> played;   // the frame as play drew it, over the last one
    int w = 0, h = 0;
    ASSERT_TRUE(s.game.renderer()->readPixels(played, w, h));
    EXPECT_LE(largestShade(played, s.picture(false)), 2) << "shaken by " << shake.x << ", " << shake.y;
  }
}

}  // namespace
}  // namespace eg::test
