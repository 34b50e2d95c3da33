// Over a composed backdrop, a frame copies the backdrop back only where the last frame drew over
// it. Whatever moves, turns, fades or leaves, by whichever way it is drawn, leaves no trace: every
// frame is the picture drawn over the backdrop copied whole.
#include <gtest/gtest.h>

#include <vector>

#include "platform/assets/assets.h"
#include "platform/render/render.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/software/compositor.h"
#include "platform/render/ui.h"
#include "render_fixture.h"

namespace eg::test {
namespace {

template <class T>
T& add(Scene& s, GameObject& o, const char* type) { return static_cast<T&>(s.newComponent(o, type)); }

TEST(RendererDirty, MovingPartsLeaveNoTraceOnTheBackdrop) {
  GameConfig cfg = renderConfig(640, 360, "render_dirty");
  cfg.profile = true;   // every frame drawn, as in play
  Game game(cfg);
  Scene& scene = game.emptyScene();
  auto sprite = [&](const char* name, const char* look, Vec2 at, float scale, int order) -> GameObject& {
    GameObject& o = scene.newObject(name, nullptr);
    o.setPosition({at.x, at.y, 0});
    o.setLocalScale({scale, scale});
    auto& r = add<SpriteRenderer>(scene, o, "SpriteRenderer");
    r.sprite = game.assets().sprite(look);
    r.order = order;
    scene.startNewObjects(o);
    return o;
  };
  sprite("Wall", "white_square", {0, 0}, 30, 0).getComponent<SpriteRenderer>()->color = {0.2f, 0.3f, 0.5f, 1};
  sprite("Sign", "test_arrow", {2, 1}, 1, 1);
  GameObject& walker = sprite("Walker", "test_arrow", {-3, -1}, 1, 5);      // blended where it lands
  GameObject& spinner = sprite("Spinner", "test_arrow", {1, -2}, 1.3f, 6);  // a turned copy a degree
  GameObject& line = scene.newObject("Beam", nullptr);
  auto& beam = add<LineRenderer>(scene, line, "LineRenderer");              // SDL's own shape
  beam.width = 0.2f;
  beam.order = 7;
  beam.color = {1, 0.8f, 0.2f, 0.7f};
  GameObject& canvas = scene.newObject("Canvas", nullptr);
  add<Canvas>(scene, canvas, "Canvas");
  GameObject& badge = scene.newObject("Badge", &canvas);
  auto& icon = add<Image>(scene, badge, "Image");
  icon.sprite = game.assets().sprite("test_arrow");
  icon.size = {180, 90};
  GameObject& bar = scene.newObject("Bar", &canvas);
  auto& fill = add<Image>(scene, bar, "Image");                             // a translucent fill
  fill.size = {300, 40};
  fill.color = {0.9f, 0.1f, 0.1f, 0.5f};
  scene.startNewObjects(line);
  scene.startNewObjects(canvas);

  Renderer& r = *game.renderer();
  for (int i = 0; i < 240; ++i) {
    walker.setPosition({-3.0f + 0.05f * float(i % 120), -1.0f + 0.02f * float(i % 50), 0});
    spinner.setLocalAngle(float(i * 7 % 360));
    beam.start = {-4.0f + 0.03f * float(i), 1.5f, 0};
    beam.end = {-2.0f + 0.03f * float(i), 2.5f, 0};
    badge.setLocalPosition({-200.0f + float(i), 60.0f - 0.5f * float(i), 0});
    bar.setLocalPosition({100.0f - float(i % 60) * 3, -120, 0});
    fill.color.a = 0.2f + 0.003f * float(i);
    walker.setActive(i % 37 < 30);   // and away for a few frames now and then
    game.frame();
    if (i % 20 != 19) continue;
    std::vector<uint32_t> restored, whole;
    int w = 0, h = 0;
    ASSERT_TRUE(r.readPixels(restored, w, h));
    // The same frame drawn again over a backdrop copied whole.
    r.impl().compositor->targetChanged();
    r.impl().stale = true;
    ASSERT_TRUE(r.readPixels(whole, w, h));
    EXPECT_EQ(restored, whole) << "frame " << i;
  }
}

// The last frame's tiles become few rectangles that cover them and nothing else.
TEST(RendererDirty, TilesBecomeRectanglesCoveringThemExactly) {
  DirtyTiles d;
  const int kW = 330, kH = 200;   // not whole tiles: the last column and row are cut
  d.beginFrame(kW, kH);
  const SDL_Rect marks[] = {{0, 0, 40, 40}, {100, 10, 70, 100}, {300, 150, 50, 80}, {0, 190, 10, 10}, {120, 120, 10, 10}};
  for (const SDL_Rect& m : marks) d.touch(m);
  d.beginFrame(kW, kH);   // what was drawn is now the last frame's
  std::vector<int> covered(size_t(kW) * kH, 0);
  const std::vector<SDL_Rect>& spans = d.lastSpans();
  EXPECT_LE(spans.size(), 8u);
  for (const SDL_Rect& s : spans)
    for (int y = s.y; y < s.y + s.h; ++y)
      for (int x = s.x; x < s.x + s.w; ++x) {
        ASSERT_TRUE(x >= 0 && y >= 0 && x < kW && y < kH) << "on the screen";
        ++covered[size_t(y) * kW + size_t(x)];
      }
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int tile = (y / DirtyTiles::kTile) * d.cols + x / DirtyTiles::kTile;
      ASSERT_EQ(covered[size_t(y) * kW + size_t(x)], d.last[size_t(tile)] ? 1 : 0) << x << "," << y;
    }
  for (const SDL_Rect& m : marks) EXPECT_EQ(covered[size_t(m.y) * kW + size_t(m.x)], 1) << "a mark is covered";
}

}  // namespace
}  // namespace eg::test
