// What scene changes leave behind: the loader prepares only what a scene shows, and going back
// and forth between scenes holds the same rasters every time, their pixels in blocks of their
// own that go back to the system when a scene lets them go.
#include <gtest/gtest.h>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
// Under AddressSanitizer the heap is the sanitizer's, not glibc's.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define EG_GLIBC_HEAP 1
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#undef EG_GLIBC_HEAP
#endif
#endif
#endif

#include "core/scene_loader.h"
#include "platform/assets/assets.h"
#include "platform/scene/loading.h"
#include "platform/scene/scene.h"
#include "render_fixture.h"

namespace eg {
namespace {

using test::renderConfig;

const std::string kHiddenWindow = std::string(EG_TEST_FIXTURES) + "/memory_hidden_window.json";
const std::string kEmpty = std::string(EG_TEST_FIXTURES) + "/empty.json";
const std::string kOfferedWindow = std::string(EG_TEST_FIXTURES) + "/memory_offered_window.json";

void loadThroughTheLoader(Game& game, const std::string& scene) {
  auto op = game.loading().loadAsync(scene);
  for (int i = 0; i < 120 && !op->done() && !op->failed(); ++i) game.frame();
  ASSERT_TRUE(op->done()) << scene;
  game.frame();   // the new scene's first picture
}

TEST(SceneMemory, TheLoaderLeavesHiddenWindowsUntilTheyAreShown) {
  Game game(renderConfig(1280, 720, "memory_hidden"));
  game.emptyScene("Before");
  game.frame();
  const Renderer& r = *game.renderer();
  loadThroughTheLoader(game, kHiddenWindow);
  EXPECT_EQ(r.stats().rasters, 1u) << "only the sky is on show";
  EXPECT_EQ(r.stats().spriteRasters, 1u);
  GameObject* window = game.scene().findIncludingInactive("Window");
  ASSERT_TRUE(window);
  window->setActive(true);
  game.frame();
  EXPECT_EQ(r.stats().rasters, 2u) << "the window is drawn once it opens";
  game.scene().findPath("Waiting Window")->setLocalPosition({0, 0, 0});
  game.frame();
  EXPECT_EQ(r.stats().rasters, 3u) << "the waiting window is drawn once it comes up";
}

// A template named in a field is cloned when something asks for it; the loader prepares its
// pictures unless its root says "preload": false, and then they are made when it first opens.
TEST(SceneMemory, AWindowThatSaysSoIsNotPreparedUntilItOpens) {
  Game game(renderConfig(1280, 720, "memory_offered"));
  game.emptyScene("Before");
  game.frame();
  Renderer& r = *game.renderer();
  const Sprite* panel = game.assets().sprite("ad_panel");
  const Sprite* sky = game.assets().sprite("loader_sky");
  ASSERT_TRUE(panel && sky);
  const uint64_t before = r.stats().spriteRasters;
  auto op = game.loading().loadAsync(kOfferedWindow);
  for (int i = 0; i < 120 && !op->done() && !op->failed(); ++i) game.frame();
  ASSERT_TRUE(op->done());
  EXPECT_GT(r.stats().spriteRasters, before);
  EXPECT_TRUE(r.hasRaster(*sky, r.pixelsPerUnit())) << "the loader is prepared with the scene";
  EXPECT_FALSE(r.hasRaster(*panel, r.pixelsPerUnit())) << "the ad window is not";
  game.scene().clone(Template(game.assets().templ("ad_window")), Vec3{0, 0, 0});
  game.frame();
  r.stats();   // headless: draws the frame
  EXPECT_TRUE(r.hasRaster(*panel, r.pixelsPerUnit())) << "its pictures are made when it opens";
}

// The loader's sky hides the whole view: while it is up the old scene is not drawn, and its
// pictures go before the next scene's are made, so the two never take memory together.
TEST(SceneMemory, UnderTheLoaderTheOldScenesPicturesGoFirst) {
  GameConfig cfg = renderConfig(1280, 720, "memory_loader");
  cfg.profile = true;   // every frame drawn
  Game game(cfg);
  ASSERT_TRUE(game.loadScene(kHiddenWindow));
  game.frame();
  Renderer& r = *game.renderer();
  const Sprite* sky = game.assets().sprite("sky_night");
  ASSERT_TRUE(sky);
  ASSERT_TRUE(r.hasRaster(*sky, r.pixelsPerUnit()));
  GameObject& loader = game.scene().clone(Template(game.assets().templ("loader")), Vec3{0, 0, 0});
  loader.getComponent<SceneLoader>()->sceneName = kEmpty;
  bool skyWentWhileLoading = false, loaded = false;
  for (int i = 0; i < 120 && !loaded; ++i) {
    game.frame();
    loaded = game.scene().findPath("Main Camera") && !game.scene().findPath("Sky");
    if (!loaded) skyWentWhileLoading |= !r.hasRaster(*sky, r.pixelsPerUnit());
  }
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(skyWentWhileLoading);
}

TEST(SceneMemory, RoundsOfSceneChangesHoldTheSameRasters) {
  Game game(renderConfig(1280, 720, "memory_rounds"));
  game.emptyScene("Before");
  const Renderer& r = *game.renderer();
  size_t rasters = 0;
  uint64_t bytes = 0, made = 0;
  for (int round = 1; round <= 4; ++round) {
    loadThroughTheLoader(game, kHiddenWindow);
    game.scene().findIncludingInactive("Window")->setActive(true);
    game.frame();
    if (round == 1) {
      rasters = r.stats().rasters;
      bytes = r.stats().rasterBytes;
      made = r.stats().spriteRasters;
    }
    EXPECT_EQ(r.stats().rasters, rasters) << "round " << round;
    EXPECT_EQ(r.stats().rasterBytes, bytes) << "round " << round;
#if defined(EG_GLIBC_HEAP)
    // The sky's pixels have pages of their own: freed, they leave no hole in the heap. Left to
    // glibc, the first big block freed (round 1's sky) sends every later one into the heap.
    EXPECT_GE(mallinfo2().hblkhd, size_t(bytes) / 2) << "round " << round;
#endif
    game.emptyScene("Between");
    game.frame();
    EXPECT_EQ(r.stats().rasters, 0u) << "round " << round << ": nothing of the scene stays";
  }
  EXPECT_EQ(r.stats().spriteRasters, 4 * made) << "each visit makes its rasters again, no more";
}

}  // namespace
}  // namespace eg
