// The red vignette of a hit waits clear over the level: its picture is made as the scene starts,
// so the first hit in play makes nothing in its frame (a full-screen picture would stall it).
#include <gtest/gtest.h>

#include "app/autopilot/autopilot.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"
#include "platform/scene/scene.h"
#include "platform/services/loop.h"
#include "support/temp_dir.h"

namespace eg::test {
namespace {

TEST(HitVignette, TheFirstHitMakesNoPictureInItsFrame) {
  const struct { const char* scene; const char* vignette; } levels[] = {
      {"Level_1", "Level Canvas/Damage Image"},
      {"Level_4", "Level Canvas/Damage Image"},
      {"Final", "UI/Level Canvas/Damage Image"},
  };
  for (const auto& l : levels) {
    TempDir data("hit_vignette");
    GameConfig cfg;
    cfg.render = cfg.profile = true;   // every frame drawn, as in play
    cfg.width = 960;
    cfg.height = 540;
    cfg.seed = 1;
    cfg.dataDir = data.path();
    Game game(cfg);
    ASSERT_TRUE(game.loadScene(l.scene));
    game.frames(3);
    GameObject* vignette = game.scene().findPath(l.vignette);
    ASSERT_NE(vignette, nullptr) << l.scene;
    auto* image = vignette->getComponent<Image>();
    ASSERT_TRUE(image && image->sprite) << l.scene;
    Renderer& r = *game.renderer();
    EXPECT_TRUE(r.hasRaster(*image->sprite, r.pixelsPerUnit())) << l.scene << ": made before it shows";
    const uint64_t made = r.stats().spriteRasters;
    image->color = {1, 0, 0, 0.4f};
    game.frame();
    EXPECT_EQ(r.stats().spriteRasters, made) << l.scene << ": the hit's frame made a picture";
  }
}

}  // namespace
}  // namespace eg::test
