// The menu on a 4:3 tablet: no bars, the whole 16:9 width, the backdrop over the whole picture and
// the corner buttons as far from their corners as at 16:9; and back at 16:9 after a resize.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/picture_anchor.h"
#include "core/picture_cover.h"
#include "core/screen_bounds.h"
#include "platform/render/camera.h"
#include "platform/scene/shared_state.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::test {
namespace {

struct Corners {
  Vec2 settings, quit, coins;   // from the picture's nearest corner
};

Corners cornersOf(Game& g) {
  SceneProbe p(g);
  const ScreenBounds b = ScreenBounds::of(g.scene().mainCamera());
  auto from = [&](const char* name, float cx, float cy) {
    const Vec3 at = p.object(name).position();
    return Vec2{at.x - cx, at.y - cy};
  };
  return {from("Settings Button", b.left, b.down), from("Quit Button", b.right, b.down),
          from("Credits Label", b.left, b.up)};
}

void expectNear(Vec2 got, Vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

TEST(MenuPicture, FillsA43ScreenAndKeepsItsCornersWhereTheyAreAt169) {
  resetSharedState();
  TestGame t("menu-picture");
  Game& g = t.start();   // 16:9
  g.prefs().setString("GameLanguage", "English");   // else the first start asks for it over the page
  ASSERT_TRUE(g.loadScene("Menu"));
  g.frames(2);
  const Corners wide = cornersOf(g);
  const Vec2 backdrop = SceneProbe(g).object("Backdrop").localScale();

  g.setScreenSize(1440, 1080);
  g.frames(2);
  const Camera& cam = *g.scene().mainCamera();
  EXPECT_EQ(cam.viewport, (Rect{0, 0, 1, 1})) << "no bars";
  const ScreenBounds b = ScreenBounds::of(&cam);
  EXPECT_NEAR(b.halfWidth(), ScreenBounds::kStreetHalfWidth, 1e-3) << "the whole 16:9 width";
  const Corners tablet = cornersOf(g);
  expectNear(tablet.settings, wide.settings, "settings");
  expectNear(tablet.quit, wide.quit, "quit");
  expectNear(tablet.coins, wide.coins, "coins");
  EXPECT_NEAR(SceneProbe(g).object("Backdrop").localScale().y, backdrop.y * b.up / 5, 1e-3) << "the backdrop covers it";

  g.setScreenSize(1920, 1080);
  g.frames(2);
  expectNear(cornersOf(g).settings, wide.settings, "settings back at 16:9");
  EXPECT_NEAR(SceneProbe(g).object("Backdrop").localScale().y, backdrop.y, 1e-4);
  resetSharedState();
}

TEST(MenuPicture, AnchorsMoveOnlyTowardsTheirEdgesAndCoversOnlyGrow) {
  // A 4:3 whole-picture camera: 8.889 by 6.667; a 4:3 level camera: 6.667 by 5.
  expectNear(PictureAnchor::shiftFor({-1, -1}, 8.8889f, 6.6667f), {0, -1.6667f}, "bottom-left, taller");
  expectNear(PictureAnchor::shiftFor({1, 1}, 8.8889f, 6.6667f), {0, 1.6667f}, "top-right, taller");
  expectNear(PictureAnchor::shiftFor({1, 0}, 6.6667f, 5), {-2.2222f, 0}, "right, narrower");
  expectNear(PictureAnchor::shiftFor({0, 1}, 6.6667f, 5), {0, 0}, "top, narrower");
  EXPECT_NEAR(PictureCover::growthFor({17.78f, 10}, {17.78f, 13.333f}), 1.3333f, 1e-3);
  EXPECT_FLOAT_EQ(PictureCover::growthFor({17.78f, 10}, {17.78f, 10}), 1);
  EXPECT_FLOAT_EQ(PictureCover::growthFor({17.78f, 10}, {13.33f, 10}), 1) << "never shrinks";
}

}  // namespace
}  // namespace eg::test
