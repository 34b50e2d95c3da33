// The 16:9 limit inside the screen's safe area, with and without a notch, and after a resize.
#include <gtest/gtest.h>

#include "core/camera_ratio_limit.h"
#include "ground_game.h"
#include "platform/render/camera.h"

namespace eg::coretest {
namespace {

// Compares field by field with a small tolerance, since fractions such as 1/36 have no exact float
// form.
void expectRect(Rect got, Rect want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4) << what;
  EXPECT_NEAR(got.w, want.w, 1e-4) << what;
  EXPECT_NEAR(got.h, want.h, 1e-4) << what;
}

TEST(CameraFit, ViewportLiesInsideTheSafeArea) {
  struct Case { const char* what; float w, h; Rect safe; bool whole; Rect viewport; };
  // Height 1080 allows a 16:9 picture 1920 wide, 0.8 of a 2400 screen, centred in the safe area
  // and not in the screen. With 120 cut off on the left, 2280 - 1920 leaves 360, so the picture
  // starts at 120 + 180 = 300, and 300 / 2400 is 0.125.
  const Case cases[] = {
      {"21:9 wide, no notch", 2400, 1080, {0, 0, 2400, 1080}, false, {0.1f, 0, 0.8f, 1}},
      {"notch on both sides", 2400, 1080, {120, 0, 2160, 1080}, false, {0.1f, 0, 0.8f, 1}},
      {"notch on the left", 2400, 1080, {120, 0, 2280, 1080}, false, {0.125f, 0, 0.8f, 1}},
      {"notch on the right", 2400, 1080, {0, 0, 2280, 1080}, false, {0.075f, 0, 0.8f, 1}},
      {"16:9", 1920, 1080, {0, 0, 1920, 1080}, false, {0, 0, 1, 1}},
      {"4:3 keeps its width", 1440, 1080, {0, 0, 1440, 1080}, false, {0, 0, 1, 1}},
      {"4:3 whole picture: no bars either", 1440, 1080, {0, 0, 1440, 1080}, true, {0, 0, 1, 1}},
      {"16:9 with a notch on top", 1920, 1080, {0, 60, 1920, 1020}, false, {1.0f / 36, 0, 17.0f / 18, 17.0f / 18}},
  };
  for (const Case& c : cases) {
    Rect v = CameraAspectRatio::viewportFor(c.w, c.h, c.safe);
    expectRect(v, c.viewport, c.what);
    // Every corner of the viewport is inside the safe area.
    const float left = v.x * c.w, right = (v.x + v.w) * c.w;
    // The viewport's y counts up from the bottom while the safe area's counts down from the top,
    // so y is flipped here. With the notch on top, y 0 and height 17/18 give a top edge of 1080 /
    // 18 = 60, just below the notch.
    const float top = (1 - v.y - v.h) * c.h, bottom = (1 - v.y) * c.h;
    EXPECT_GE(left + 0.5f, c.safe.x) << c.what;
    EXPECT_LE(right - 0.5f, c.safe.x + c.safe.w) << c.what;
    EXPECT_GE(top + 0.5f, c.safe.y) << c.what;
    EXPECT_LE(bottom - 0.5f, c.safe.y + c.safe.h) << c.what;
  }
}

// A whole-picture scene keeps the 16:9 width on narrower screens by seeing further up and down;
// wider ones keep its height and get side bars like any scene.
TEST(CameraFit, AWholePictureSceneShowsTheWholeWidthOnNarrowerScreens) {
  struct Case { const char* what; Rect safe; bool whole; float halfHeight; };
  const Case cases[] = {
      {"4:3", {0, 0, 1440, 1080}, true, 5 * (16.0f / 9) / (4.0f / 3)},
      {"4:3 with a notch on top", {0, 60, 1440, 1020}, true, 5 * (16.0f / 9) / (1440.0f / 1020)},
      {"16:10", {0, 0, 1920, 1200}, true, 5 * (16.0f / 9) / 1.6f},
      {"16:9", {0, 0, 1920, 1080}, true, 5},
      {"21:9", {0, 0, 2520, 1080}, true, 5},
      {"4:3, a level", {0, 0, 1440, 1080}, false, 5},
  };
  // On 4:3 the half height grows from 5 to 6.667, which keeps the half width at 8.889; without the
  // flag it stays 5.
  for (const Case& c : cases) EXPECT_NEAR(CameraAspectRatio::halfHeightFor(c.safe, 5, c.whole), c.halfHeight, 1e-4) << c.what;

  GroundGame g({.width = 1440, .height = 1080});
  Camera& cam = *g.scene().mainCamera();
  auto* fit = cam.object().getComponent<CameraAspectRatio>();
  ASSERT_NE(fit, nullptr);
  fit->wholePicture = true;
  g.frames(1);
  g.game->setScreenSize(1441, 1080);   // refit with the flag on
  g.frames(1);
  g.game->setScreenSize(1440, 1080);
  g.frames(1);
  // The point at x 1 is the right edge, so its distance from the centre is half the visible width.
  EXPECT_NEAR(cam.viewportToWorld({1, 0.5f, 0}).x - cam.center().x, 5 * 16.0f / 9, 1e-3) << "the whole width";
  expectRect(cam.viewport, {0, 0, 1, 1}, "no bars");
  // The flag is still on, so this also shows that the enlarged size is not taken as the new base.
  g.game->setScreenSize(1920, 1080);
  g.frames(1);
  EXPECT_FLOAT_EQ(cam.orthographicSize, 5) << "back at 16:9";
}

TEST(CameraFit, AResizedWindowRefitsTheViewport) {
  GroundGame g;
  g.frames(1);
  Camera& cam = *g.scene().mainCamera();
  expectRect(cam.viewport, {0, 0, 1, 1}, "16:9");
  // 16:9 takes 1920 of the 2400 pixels, and the spare 0.2 is split into two bars of 0.1.
  g.game->setScreenSize(2400, 1080);
  g.frames(1);
  expectRect(cam.viewport, {0.1f, 0, 0.8f, 1}, "widened");
  g.game->setScreenSize(1920, 1080);
  g.frames(1);
  expectRect(cam.viewport, {0, 0, 1, 1}, "back");
}

}  // namespace
}  // namespace eg::coretest
