// The renderer draws a fixture scene offscreen; the pixels tell whether each rule holds.
#include <SDL_image.h>

#include "platform/assets/assets.h"
#include "platform/render/render.h"
#include "render_fixture.h"

namespace eg::test {
namespace {

// Every test here but the caption one loads this scene. The world points they probe are tied to
// where the JSON puts its parts, so moving a part there means changing the probes with it.
const std::string kBasic = std::string(EG_TEST_FIXTURES) + "/render_basic.json";

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kMagenta{255, 0, 255}, kWhite{255, 255, 255};

// One row of the rule table: a world point rather than a pixel, so the main camera's own mapping
// decides which pixel is read.
struct Probe {
  const char* what;
  Vec2 world;
  Rgb expected;   // r = -1: the background
};

TEST(Renderer, FixtureFrameFollowsTheDrawingRules) {
  Game game(renderConfig(1920, 1080, "render_rules"));
  ASSERT_TRUE(game.loadScene(kBasic));
  game.frame();
  Pixels px(game);
  // Taken from the loaded scene's camera, so the rows that expect nothing drawn follow the
  // fixture's background colour.
  const Rgb bg = background(game);
  const Probe probes[] = {
      {"a plain sprite at its position", {-6, 3}, kRed},
      {"higher order drawn over earlier creation", {-3, 3}, kGreen},
      {"same order: later creation on top", {0, 3}, kMagenta},
      {"arrow tail on the left", {3.5f, 3}, kBlue},
      {"arrow head on the right", {4.6f, 3}, kRed},
      {"flipped arrow: head on the left", {3.4f, 0}, kRed},
      {"flipped arrow: tail on the right", {4.5f, 0}, kBlue},
      {"turned 90 degrees: head up", {4, -2.4f}, kRed},
      {"turned 90 degrees: tail down", {4, -3.5f}, kBlue},
      {"depth 10 is not drawn", {-6, 0}, {-1, 0, 0}},
      {"inactive is not drawn", {-3, 0}, {-1, 0, 0}},
      {"invisible is not drawn", {0, 0}, {-1, 0, 0}},
      {"colour above 1 saturates", {-6, -3}, {255, 128, 0}},
      {"child at parent scale and offset", {1, -3}, kWhite},
      {"child's world size (0.5) ends before 1.3", {1.3f, -3}, {-1, 0, 0}},
      {"line as a thick quad", {-5, -4.5f}, kWhite},
      {"line's width ends before 0.15 off", {-5, -4.65f}, {-1, 0, 0}},
  };
  for (const Probe& p : probes) {
    // Only r is looked at for the mark; g and b of such a row mean nothing.
    Rgb want = p.expected.r < 0 ? bg : p.expected;
    EXPECT_TRUE(px.atWorld(p.world).near(want)) << p.what << ": got " << px.atWorld(p.world) << ", want " << want;
  }
  // Half alpha over the background.
  Rgb faint = px.atWorld({-3, -3});
  // Half of white plus half of the background, channel by channel: a background channel of 51
  // would give (255 + 51) / 2 = 153. The tolerance is 6 instead of the usual 4 because alpha and
  // blend both round.
  Rgb mix{(255 + bg.r) / 2, (255 + bg.g) / 2, (255 + bg.b) / 2};
  EXPECT_TRUE(faint.near(mix, 6)) << faint << " vs " << mix;
}

TEST(Renderer, SpriteEdgesLandWhereTheCameraPutsThem) {
  for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}, std::pair{1440, 1080}}) {
    Game game(renderConfig(w, h, "render_edges"));
    ASSERT_TRUE(game.loadScene(kBasic));
    game.frame();
    Pixels px(game);
    const Camera& cam = *game.scene().mainCamera();
    // A row through the middle of the red square, so the scan crosses both its left and right
    // edges.
    const int row = int(cam.worldToScreen({-6, 3, 0}).y);
    int first = -1, last = -1;
    // The scan ends here so that another part further right cannot stretch the run of red.
    const int stop = int(cam.worldToScreen({-4, 3, 0}).x);   // before the green square
    for (int x = 0; x < stop; ++x)
      if (px.at(x, row).near(kRed)) { if (first < 0) first = x; last = x; }
    // The square is one unit wide around x = -6, so its edges are at -6.5 and -5.5. If no red is
    // found, first stays -1.
    EXPECT_NEAR(first, cam.worldToScreen({-6.5f, 3, 0}).x, 1.5) << w << "x" << h;
    // last is the final red pixel itself; the edge lies on its far side, hence the + 1.
    EXPECT_NEAR(last + 1, cam.worldToScreen({-5.5f, 3, 0}).x, 1.5) << w << "x" << h;
  }
}

// Beside the 16:9 viewport the scene's sprites go on mirrored at its edges and dimmed.
TEST(Renderer, WideScreenKeepsTheViewportAndDimsTheSceneBesideIt) {
  const int w = 2520, h = 1080;
  Game game(renderConfig(w, h, "render_bars"));
  ASSERT_TRUE(game.loadScene(kBasic));
  Camera& cam = *game.scene().mainCamera();
  // The share of the width a 16:9 picture takes: 2520 / 1080 is 2.333, over 1.778 gives 1.3125,
  // and 1 / 1.3125 is about 0.762, or 1920 of 2520 pixels. That leaves 300 on each side.
  const float vw = 1.0f / ((float(w) / float(h)) / 1.7777778f);
  cam.setViewport({(1 - vw) * 0.5f, 0, vw, 1});
  game.frame();
  Pixels px(game);
  const int left = int(std::lround((1 - vw) * 0.5f * float(w)));   // 300
  const Rgb black{0, 0, 0};
  auto light = [](Rgb c) { return c.r + c.g + c.b; };
  for (int y : {0, h / 2, h - 1}) {
    // Next to the edge, and halfway out to the screen's border.
    for (int i : {1, left / 2}) {
      // Each side is the mirror image of what lies just inside the edge, darker.
      for (auto [out, in] : {std::pair{left - 1 - i, left + i}, std::pair{w - left + i, w - left - 1 - i}}) {
        // A read outside the picture gives -1 in each channel, which also counts as near black and
        // fails here.
        EXPECT_FALSE(px.at(out, y).near(black)) << "no black bar at " << out << ", row " << y;
        EXPECT_LT(light(px.at(out, y)), light(px.at(in, y))) << "dimmed at " << out << ", row " << y;
      }
    }
  }
  // Just inside the viewport the background has its full colour: the dimming stops at the edge.
  EXPECT_TRUE(px.at(left + 2, 5).near(background(game)));
  EXPECT_TRUE(px.at(w - left - 3, 5).near(background(game)));
  // The world inside is the 16:9 picture, shifted into the viewport.
  EXPECT_TRUE(px.atWorld({-6, 3}).near(kRed));
  EXPECT_NEAR(cam.worldToScreen({0, 0, 0}).x, w / 2.0, 0.5);
}

TEST(Renderer, RastersAreSharedAndCachedAcrossScenesPerDensity) {
  Game game(renderConfig(1920, 1080, "render_cache"));
  ASSERT_TRUE(game.loadScene(kBasic));
  game.frame();
  const Renderer& r = *game.renderer();
  // Every white square shares one texture; the arrows share another.
  EXPECT_EQ(r.stats().spriteRasters, 2u);
  ASSERT_TRUE(game.loadScene(kBasic));
  // Two frames, so a raster dropped after the new scene's first frame would have to be made again
  // in the second and be counted.
  game.frames(2);
  EXPECT_EQ(r.stats().spriteRasters, 2u) << "a new scene reuses the rasters";
  game.setScreenSize(1280, 720);
  game.frame();
  // The count runs on over the game's life: two rasters at the first density and two at the
  // second.
  EXPECT_EQ(r.stats().spriteRasters, 4u) << "a new density rasterises again";
  Pixels px(game);
  EXPECT_EQ(px.width(), 1280);
  EXPECT_TRUE(px.atWorld({-6, 3}).near(kRed));
}

// A new scene keeps the rasters it shows and lets the others go once it is drawn.
TEST(Renderer, SceneChangeReleasesTheRastersTheNewSceneDoesNotShow) {
  Game game(renderConfig(960, 540, "render_release"));
  ASSERT_TRUE(game.loadScene(kBasic));
  game.frame();
  const Renderer& r = *game.renderer();
  // rasters is how many are held now and can fall; spriteRasters is how many were ever made and
  // only grows. The test needs both to tell a kept raster from one made again.
  EXPECT_EQ(r.stats().rasters, 2u);
  Scene& only = game.emptyScene("Arrow only");
  GameObject& o = only.newObject("Arrow", nullptr);
  static_cast<SpriteRenderer&>(only.newComponent(o, "SpriteRenderer")).sprite = game.assets().sprite("test_arrow");
  only.startNewObjects(o);
  game.frame();
  EXPECT_EQ(r.stats().rasters, 1u) << "the squares went";
  EXPECT_EQ(r.stats().spriteRasters, 2u) << "the arrow was kept, not made again";
  ASSERT_TRUE(game.loadScene(kBasic));
  game.frame();
  EXPECT_EQ(r.stats().rasters, 2u);
  EXPECT_EQ(r.stats().spriteRasters, 3u) << "only the square is made again";
  EXPECT_TRUE(Pixels(game).atWorld({-6, 3}).near(kRed));
}

TEST(Renderer, BackgroundPreparedRastersAreUsedWithoutRasterisingAgain) {
  Game game(renderConfig(960, 540, "render_prepare"));
  Renderer& r = *game.renderer();
  const Sprite* arrow = game.assets().sprite("test_arrow");
  ASSERT_TRUE(arrow);
  const float ppu = r.pixelsPerUnit();
  // 540 rows at 54 pixels a unit show ten units of height.
  EXPECT_FLOAT_EQ(ppu, 54.0f);
  EXPECT_FALSE(r.hasRaster(*arrow, ppu));
  SDL_Surface* s = Renderer::rasterise(*arrow, ppu);   // what the loader thread does
  ASSERT_TRUE(s);
  // The arrow is 2 x 1 units: 2 * 54 = 108 wide and 54 high.
  EXPECT_EQ(s->w, 108);
  EXPECT_EQ(s->h, 54);
  // The surface is handed over: the test neither uses nor frees it after this.
  r.adoptRaster(*arrow, ppu, s);
  EXPECT_TRUE(r.hasRaster(*arrow, ppu));
  r.prepareSprites({game.assets().sprite("white_square")});
  // Read after both preparations, so only rasters made by drawing the scene could change it.
  const uint64_t before = r.stats().spriteRasters;
  ASSERT_TRUE(game.loadScene(kBasic));
  game.frame();
  EXPECT_EQ(r.stats().spriteRasters, before);
  EXPECT_TRUE(Pixels(game).atWorld({4.6f, 3}).near(kRed));
}

TEST(Renderer, CaptionIsBakedOverTheSvg) {
  Game game(renderConfig(1920, 1080, "render_caption"));
  Scene& scene = game.emptyScene();
  GameObject& o = scene.newObject("Button", nullptr);
  auto& sr = static_cast<SpriteRenderer&>(scene.newComponent(o, "SpriteRenderer"));
  sr.sprite = game.assets().sprite("test_caption");
  sr.color = {0.2f, 0.4f, 0.9f, 1};
  ASSERT_TRUE(sr.sprite);
  scene.startNewObjects(o);
  game.frame();
  Pixels px(game);
  // The sprite spans 3 x 1 units at the centre: count caption-coloured (tinted) and outline pixels.
  int text = 0, dark = 0, body = 0;
  const Camera& cam = *scene.mainCamera();
  Vec3 a = cam.worldToScreen({-1.5f, 0.5f, 0}), b = cam.worldToScreen({1.5f, -0.5f, 0});
  // The tint multiplies the caption's own colour too: green is 0.4 * 0.816 * 255, cut to 83, and
  // blue is 0.
  const Rgb tint{51, 102, 230}, caption{int(0.2f * 255 + 0.5f), int(0.4f * 0.816f * 255), 0};
  // World y points up and screen y down, so a is the top left corner. The outermost pixels are
  // skipped, as edges blend with the background.
  for (int y = int(a.y) + 1; y < int(b.y) - 1; ++y)
    for (int x = int(a.x) + 1; x < int(b.x) - 1; ++x) {
      Rgb c = px.at(x, y);
      if (c.near(tint, 3)) ++body;
      else if (c.near(caption, 12)) ++text;
      else if (c.r + c.g + c.b < 100) ++dark;
    }
  EXPECT_GT(body, 100 * 300 / 2) << "most of the sprite is the tinted SVG";
  EXPECT_GT(text, 200) << "the caption's glyphs";
  EXPECT_GT(dark, 100) << "the caption's outline";
}

TEST(Renderer, ScreenshotWritesTheFrameAsPng) {
  Game game(renderConfig(1920, 1080, "render_shot"));
  ASSERT_TRUE(game.loadScene(kBasic));
  game.frame();
  const auto file = game.config().dataDir / "frame.png";
  ASSERT_TRUE(game.renderer()->saveScreenshot(file));
  SDL_Surface* s = IMG_Load(file.string().c_str());
  ASSERT_TRUE(s) << IMG_GetError();
  EXPECT_EQ(s->w, 1920);
  EXPECT_EQ(s->h, 1080);
  // The loaded PNG may have another pixel layout; converted, each pixel is one 32-bit value with
  // red in bits 16 to 23.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  const Vec3 p = game.scene().mainCamera()->worldToScreen({-6, 3, 0});
  // pitch is in bytes and may include padding, so a row is pitch / 4 pixels long, not necessarily
  // the width.
  uint32_t v = static_cast<uint32_t*>(rgba->pixels)[int(p.y) * (rgba->pitch / 4) + int(p.x)];
  // Alpha is masked off; the colour must match exactly, as PNG loses nothing.
  EXPECT_EQ(v & 0xFFFFFFu, 0xFF0000u);
  // The conversion made a second surface, so both are freed.
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace eg::test
