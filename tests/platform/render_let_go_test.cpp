// Rasters let go (a closing movie's step that is over) go at once with their memory; a part drawn
// again after all is rasterised again and looks as it did.
#include <gtest/gtest.h>

#include <vector>

#include "platform/assets/assets.h"
#include "platform/render/render.h"
#include "render_fixture.h"

namespace eg::test {
namespace {

TEST(RendererLetGo, RastersLetGoGoAtOnceAndComeBackWhenDrawnAgain) {
  GameConfig cfg = renderConfig(480, 270, "render_let_go");
  cfg.profile = true;   // every frame drawn
  Game game(cfg);
  Scene& scene = game.emptyScene();
  const Sprite* arrow = game.assets().sprite("test_arrow");
  GameObject& a = scene.newObject("Arrow", nullptr);
  static_cast<SpriteRenderer&>(scene.newComponent(a, "SpriteRenderer")).sprite = arrow;
  GameObject& b = scene.newObject("Turned Arrow", nullptr);
  static_cast<SpriteRenderer&>(scene.newComponent(b, "SpriteRenderer")).sprite = arrow;
  b.setLocalPosition({2, 1, 0});
  b.setLocalAngle(30);
  scene.startNewObjects(a);
  scene.startNewObjects(b);
  game.frames(2);
  const Renderer& r = *game.renderer();
  const std::vector<uint32_t> before = framePixels(game);
  const Renderer::Stats held = r.stats();
  ASSERT_GE(held.rasters, 1u);

  game.renderer()->letGo({arrow, nullptr});
  EXPECT_EQ(r.stats().rasters, held.rasters - 1);
  EXPECT_LT(r.stats().rasterBytes, held.rasterBytes);

  game.frame();
  EXPECT_EQ(r.stats().rasters, held.rasters) << "drawn again: rasterised again";
  EXPECT_EQ(framePixels(game), before);
}

}  // namespace
}  // namespace eg::test
