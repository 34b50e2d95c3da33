// Parts turned once per whole degree are kept as copies; a part that turns to more angles and
// sizes than the copies' budget holds stops making copies that are let go unused, and one drawn
// at its own size is then turned straight onto the target, with the pixels a copy leaves.
#include <gtest/gtest.h>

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

// A tinted rock at its own size, spinning to a new angle every frame, against the same rock at
// the same angle drawn from a copy in a fresh game. Half of it hangs over the screen's edge.
TEST(RendererTurned, APartSpinningAtItsOwnSizeIsTurnedStraightOntoTheTarget) {
  auto rockAt = [](Game& game) -> GameObject& {
    Scene& scene = game.emptyScene();
    GameObject& rock = scene.newObject("Rock", nullptr);
    auto& sr = static_cast<SpriteRenderer&>(scene.newComponent(rock, "SpriteRenderer"));
    sr.sprite = game.assets().sprite("test_arrow");
    sr.color = {1.0f, 0.8f, 0.6f, 0.7f};
    rock.setLocalPosition({8.4f, 1.3f, 0});
    scene.startNewObjects(rock);
    return rock;
  };
  GameConfig cfg = renderConfig(960, 540, "render_turned_direct");
  cfg.profile = true;
  Game game(cfg);
  GameObject& rock = rockAt(game);
  float angle = 0;
  auto spin = [&](int frames, int from) {
    for (int i = from; i < from + frames; ++i) {
      angle = float(1 + (i * 7) % 359);   // a new angle each frame, the same one again 359 frames on
      if (int(angle) % 90 == 0) angle += 1;
      rock.setLocalAngle(angle);
      game.frame();
    }
  };
  spin(600, 0);
  const uint64_t made = game.renderer()->stats().turnedCopies;
  spin(300, 600);
  EXPECT_EQ(game.renderer()->stats().turnedCopies, made) << "no copies made once it turns straight onto the target";
  const std::vector<uint32_t> direct = framePixels(game);

  GameConfig freshCfg = renderConfig(960, 540, "render_turned_copied");
  freshCfg.profile = true;
  Game fresh(freshCfg);
  rockAt(fresh).setLocalAngle(angle);
  fresh.frame();
  EXPECT_EQ(fresh.renderer()->stats().turnedCopies, 1u) << "drawn from a copy";
  EXPECT_EQ(framePixels(fresh), direct);
}

}  // namespace
}  // namespace eg::test
