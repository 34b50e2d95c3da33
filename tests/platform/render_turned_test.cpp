// Parts turned once per whole degree are kept as copies; a part that turns to more angles and
// sizes than the copies' budget holds stops making copies that are let go unused, and one drawn
// at its own size is then turned straight onto the target, with the pixels a copy leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/render/render.h"
#include "render_fixture.h"

namespace eg::test {
namespace {

TEST(RendererTurned, APartNeverTurnedTheSameWayTwiceStopsMakingCopies) {
  GameConfig cfg = renderConfig(960, 540, "render_turned");
  cfg.profile = true;   // every frame drawn
  Game game(cfg);
  Scene& scene = game.emptyScene();
  GameObject& rock = scene.newObject("Rock", nullptr);
  static_cast<SpriteRenderer&>(scene.newComponent(rock, "SpriteRenderer")).sprite = game.assets().sprite("test_arrow");
  scene.startNewObjects(rock);
  const Renderer& r = *game.renderer();
  // A new angle and size every frame: no copy is ever drawn twice.
  auto spin = [&](int frames, int from) {
    for (int i = from; i < from + frames; ++i) {
      rock.setLocalScale({3.0f + 0.25f * float(i / 359), 3.0f + 0.25f * float(i / 359)});
      rock.setLocalAngle(float(1 + i % 359));
      game.frame();
    }
  };
  spin(600, 0);
  const uint64_t made = r.stats().turnedCopies;
  EXPECT_GT(made, 64u);
  spin(300, 600);
  EXPECT_EQ(r.stats().turnedCopies, made) << "drawn by SDL's own turn, not through copies let go unused";

  const std::vector<uint32_t> fast = framePixels(game);
  EXPECT_EQ(fast, framePixels(game, false));
}

// A glow that turns round and round is found again each turn: it keeps its copies.
TEST(RendererTurned, APartTurningRoundAndRoundKeepsItsCopies) {
  GameConfig cfg = renderConfig(960, 540, "render_turned_round");
  cfg.profile = true;
  Game game(cfg);
  Scene& scene = game.emptyScene();
  GameObject& glow = scene.newObject("Glow", nullptr);
  static_cast<SpriteRenderer&>(scene.newComponent(glow, "SpriteRenderer")).sprite = game.assets().sprite("test_arrow");
  glow.setLocalScale({0.3f, 0.3f});   // small: a copy for every degree fits the budget
  scene.startNewObjects(glow);
  const Renderer& r = *game.renderer();
  for (int i = 0; i < 359 * 3; ++i) {
    glow.setLocalAngle(float(1 + i % 359));
    game.frame();
  }
  EXPECT_EQ(r.stats().turnedCopies, 359u) << "one copy a degree, each made once";
}

// A rock at its own size spinning to a new angle every frame, more of them than the copies'
// budget holds at this size: after a while it makes few copies, and its frame is what the plain
// drawing makes (a shade apart at the edges at most: the plain turn takes the exact angle).
TEST(RendererTurned, APartSpinningAtItsOwnSizeSoonStopsMakingCopies) {
  GameConfig cfg = renderConfig(1920, 1080, "render_turned_direct");
  cfg.profile = true;
  Game game(cfg);
  Scene& scene = game.emptyScene();
  GameObject& rock = scene.newObject("Rock", nullptr);
  static_cast<SpriteRenderer&>(scene.newComponent(rock, "SpriteRenderer")).sprite = game.assets().sprite("test_arrow");
  scene.startNewObjects(rock);
  auto spin = [&](int frames, int from) {
    for (int i = from; i < from + frames; ++i) {
      rock.setLocalAngle(float(1 + (i * 7) % 359));   // the same angle again 359 frames on
      game.frame();
    }
  };
  spin(600, 0);
  const uint64_t made = game.renderer()->stats().turnedCopies;
  spin(300, 600);
  EXPECT_LT(game.renderer()->stats().turnedCopies - made, 30u) << "most frames turn it straight onto the target";
  const std::vector<uint32_t> fast = framePixels(game), plain = framePixels(game, false);
  ASSERT_EQ(fast.size(), plain.size());
  size_t apart = 0, shown = 0;
  for (size_t i = 0; i < fast.size(); ++i) {
    int d = 0;
    for (int sh = 0; sh < 24; sh += 8) d = std::max(d, std::abs(int((fast[i] >> sh) & 255) - int((plain[i] >> sh) & 255)));
    apart += d > 24;
    shown += plain[i] != plain[0];
  }
  EXPECT_GT(shown, 10000u);
  EXPECT_LT(apart, shown / 50) << "a pixel or a shade apart at its edges, no more";
}

}  // namespace
}  // namespace eg::test
