// The menu and a level, loaded in turn through the loader and drawn, hundreds of times in a long
// session: what the game holds settles in the first rounds (the rasters the two scenes draw,
// kept across the change, and their turned copies) and then stays put, round after round.
#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EG_SANITIZER_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define EG_SANITIZER_HEAP 1
#endif
#ifdef EG_SANITIZER_HEAP
#include <sanitizer/allocator_interface.h>
#endif

#include <vector>

#include "platform/base/parallel.h"
#include "platform/render/render.h"
#include "platform/scene/loading.h"
#include "platform/services/loop.h"
#include "support/test_game.h"

namespace eg {
namespace {

// Bytes the program holds now, whichever heap it runs on.
size_t liveHeapBytes() {
#ifdef EG_SANITIZER_HEAP
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#else
  return 0;
#endif
}

void loadAndDraw(Game& game, const char* scene) {
  auto op = game.loading().loadAsync(scene);
  for (int i = 0; i < 300 && !op->done() && !op->failed(); ++i) game.frame();
  ASSERT_TRUE(op->done()) << scene;
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  for (int i = 0; i < 8; ++i) {
    game.frame();
    game.renderer()->readPixels(pixels, w, h);   // headless frames are drawn when looked at
  }
}

TEST(SceneCycles, MenuAndLevelDrawnOverAndOverHoldNoMoreThanAfterTheFirstRounds) {
#if defined(__GLIBC__) && !defined(EG_SANITIZER_HEAP)
  mallopt(M_ARENA_MAX, 1);   // the loader's thread allocates in the heap that is counted
#endif
  // Threads made and ended on every load leave the allocator's bookkeeping anywhere from 2 to
  // 50 KB apart between rounds: the rounds are loaded on the loader's thread alone.
  capLoadThreads(1);
  struct Uncap {
    ~Uncap() { capLoadThreads(0); }
  } uncap;
  test::TestGame t("cycles");
  GameConfig cfg;
  cfg.render = true;
  cfg.width = 640;
  cfg.height = 360;
  Game& game = t.start(cfg);
  auto round = [&] {
    loadAndDraw(game, "Menu");
    loadAndDraw(game, "Level_1");
  };
  for (int i = 0; i < 3; ++i) round();
  const Renderer::Stats settled = game.renderer()->stats();
  const size_t heap = liveHeapBytes();
  constexpr int kRounds = 12;
  for (int i = 0; i < kRounds; ++i) round();
  const Renderer::Stats now = game.renderer()->stats();
  EXPECT_EQ(now.rasters, settled.rasters);
  EXPECT_EQ(now.rasterBytes, settled.rasterBytes);
  // A soak once grew 12 KB a round; what is left is the allocator's own bookkeeping.
  const long grown = long(liveHeapBytes()) - long(heap);
  EXPECT_LT(grown, kRounds * 2048L) << grown << " bytes more after " << kRounds << " rounds";
}

}  // namespace
}  // namespace eg
