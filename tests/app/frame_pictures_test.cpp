// The renderer's shortcuts (the backdrop composed once, mirrored copies, parts turned once per
// whole degree, unblended opaque rasters, nothing drawn under a picture that hides the view)
// leave the picture as the plain drawing of every part makes it: real scenes, played by the
// autopilot into busy moments, drawn both ways and compared pixel by pixel. A turned part may land a pixel or a shade apart at its edges, no more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "core/scene_loader.h"
#include "core/screen_shake.h"
#include "platform/assets/assets.h"
#include "platform/services/frame_profile.h"
#include "platform/scene/loading.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "platform/render/ui.h"
#include "support/temp_dir.h"

namespace eg::test {
namespace {

struct Shot { const char* scene; int w, h; int frames; bool hurt = false, loading = false; int fading = 0, shaken = 0; };

// Pixels whose largest channel difference passes kTolerance, and the largest difference.
struct Difference { double share = 0; int largest = 0; };

Difference compare(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  constexpr int kTolerance = 24;   // a filtered edge may land a shade apart
  Difference d;
  if (a.size() != b.size() || a.empty()) return {1, 255};
  size_t off = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int m = 0;
    for (int s = 0; s < 24; s += 8) m = std::max(m, std::abs(int((a[i] >> s) & 255) - int((b[i] >> s) & 255)));
    d.largest = std::max(d.largest, m);
    off += m > kTolerance;
  }
  d.share = double(off) / double(a.size());
  return d;
}

TEST(FramePictures, ShortcutsDrawTheSamePictureAsPlainDrawing) {
  const Shot shots[] = {
      {"Menu", 960, 540, 90},
      {"Level_1", 960, 540, 120},     // the street fills up
      {"Level_1", 960, 540, 600},     // soldiers on the street and the roof, bullets, traffic
      {"Level_1", 800, 600, 900},     // 4:3
      {"Level_1", 1260, 540, 1200},   // 21:9
      {"Level_1", 960, 540, 300, true},   // the red vignette of a hit over the busy street
      {"Level_1", 960, 540, 300, false, true},   // the loader over the street, on its way to the menu
      {"Level_6", 960, 540, 900},     // the belt of spinning rocks, turned straight onto the target
      // Beside the picture the bars stay on the target and are drawn again only where a part moved.
      {"Menu", 800, 600, 90},          // 4:3: the menu kept whole, bars above and below
      {"Menu", 1260, 540, 90},
      {"Menu", 1260, 540, 300},         // kept still a while: the backdrop holds the panels too
      {"Intro", 1260, 540, 240},
      {"Level_1", 1260, 540, 300, true},    // the vignette over a letterboxed view
      {"Level_1", 800, 600, 300, true},     // and stretched over a 4:3 one, from its alpha scaled once
      {"Final", 800, 600, 900, true, false, 20},   // fading there over frames
      {"Level_1", 1260, 540, 300, false, true},   // black bars beside the loader
      {"Level_9", 1260, 540, 400},     // the police car crosses the sky beside the picture
      // Small parts moving among the backdrop's layers are drawn with the layers again where they are.
      {"Level_9", 960, 540, 400},      // the police car between the sky and the far city
      {"Challenges", 960, 540, 400},   // flying traffic and smoke between the city's layers
      {"Level_8", 960, 540, 600},
      {"Level_8", 1260, 540, 600},     // the scrolling city beside the picture: its mirror image
      // Still parts above the scenery (the spaceship, the king's hall props) stay out of the
      // backdrop the bars are copied from.
      {"Level_5", 1260, 540, 600},
      {"Final", 1260, 540, 900},
      {"Level_4", 960, 540, 600},
      {"Challenges", 1260, 540, 400},
      {"Challenges", 800, 600, 400},
      // The levels not seen above, each in its typical moment, and the final one's closing movie.
      {"Level_2", 960, 540, 600},
      {"Level_3", 960, 540, 600},
      {"Level_5", 960, 540, 600},
      {"Level_7", 960, 540, 600},
      {"Final", 960, 540, 900},
      {"Final", 960, 540, 4200},       // the movie's street
      // A vignette fading over frames marks only its edges drawn over: the clear middle keeps
      // the backdrop it showed.
      {"Level_1", 960, 540, 300, true, false, 20},
      {"Final", 960, 540, 900, true, false, 20},
      // A shake over a backdrop whose layers gave their pixels up: the open edges drawn from them.
      {"Level_1", 960, 540, 600, false, false, 0, 1},
      {"Level_1", 960, 540, 600, false, false, 0, 4},
      {"Level_1", 1260, 540, 600, false, false, 0, 3},
  };
  for (const Shot& s : shots) {
    TempDir data("frame_pictures");
    GameConfig cfg;
    cfg.render = cfg.profile = true;   // every frame drawn: the backdrop settles as in play
    cfg.width = s.w;
    cfg.height = s.h;
    cfg.seed = 3;
    cfg.autoplay = true;
    cfg.dataDir = data.path();
    Game game(cfg);
    installAutopilot(game);
    ASSERT_TRUE(game.loadScene(s.scene));
    game.frames(s.frames);
    if (s.hurt) {
      GameObject* vignette = game.scene().findPath("Level Canvas/Damage Image");
      if (!vignette) vignette = game.scene().findPath("UI/Level Canvas/Damage Image");   // under the final level's UI
      ASSERT_NE(vignette, nullptr);
      vignette->getComponent<Image>()->color = {1, 0, 0, 0.3f};
      game.frame();
      game.frames(s.fading);
    }
    if (s.shaken > 0) {
      ScreenShake::kick(game.scene());
      game.frames(s.shaken);
    }
    if (s.loading) {
      GameObject& loader = game.scene().clone(Template(game.assets().templ("loader")), Vec3{0, 0, 0});
      loader.getComponent<SceneLoader>()->sceneName = "Menu";
      game.frames(3);
      ASSERT_TRUE(game.loading().busy());
    }
    Renderer& r = *game.renderer();
    std::vector<uint32_t> fast, plain;
    int w = 0, h = 0;
    ASSERT_TRUE(r.readPixels(fast, w, h));
    r.setShortcuts(false);
    ASSERT_TRUE(r.readPixels(plain, w, h));
    const Difference d = compare(fast, plain);
    // A shake's open edges are a thin strip: drawn wrong, they would hide under the general share.
    EXPECT_LT(d.share, s.shaken > 0 ? 0.0005 : 0.005) << s.scene << " " << s.w << "x" << s.h << " after " << s.frames
                              << " frames: largest difference " << d.largest << ", share " << d.share;
  }
}

}  // namespace
}  // namespace eg::test

namespace eg::test {
namespace {

// On a screen wider than the 16:9 picture the scene's scenery goes on beside it, mirrored at the
// edge and dimmed: never black, darker than the picture next to it, and nothing of play there.
TEST(FramePictures, BesideAWidePictureTheSceneGoesOnDimmed) {
  TempDir data("beside");
  GameConfig cfg;
  cfg.render = true;
  cfg.width = 1260;   // 21:9 around a 960 x 540 picture
  cfg.height = 540;
  cfg.dataDir = data.path();
  Game game(cfg);
  ASSERT_TRUE(game.loadScene("Level_1"));
  game.frames(3);
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(game.renderer()->readPixels(px, w, h));
  auto light = [&](int x, int y) {
    const uint32_t p = px[size_t(y) * size_t(w) + size_t(x)];
    return int((p >> 16) & 255) + int((p >> 8) & 255) + int(p & 255);
  };
  const int bar = (w - h * 16 / 9) / 2;   // 150
  for (int side = 0; side < 2; ++side) {
    long beside = 0, inside = 0;
    for (int y = 0; y < h; y += 6)
      for (int i = 2; i < bar - 2; i += 5) {
        const int x = side == 0 ? bar - 1 - i : w - bar + i, mirror = side == 0 ? bar + i : w - bar - 1 - i;
        beside += light(x, y);
        inside += light(mirror, y);
      }
    EXPECT_GT(beside, 0) << "not black";
    EXPECT_LT(beside, inside * 3 / 4) << "dimmed beside the picture";
    EXPECT_GT(beside, inside / 5) << "the scene goes on, not a plain fill";
  }
}

}  // namespace
}  // namespace eg::test
