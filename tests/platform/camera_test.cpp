// The main camera: screen, viewport and world conversions, pixel size, clip range, safe area.
#include <gtest/gtest.h>

#include "physics_test_game.h"
#include "platform/render/camera.h"

namespace eg::test {
namespace {

// Checks how the main camera turns screen pixels, viewport fractions and world units into one
// another, and which safe area it reports. A test builds a CameraGame at a chosen screen size; its
// constructor starts the game, makes an empty scene and keeps a pointer to that scene's main
// camera. The expected numbers follow from a half height of 5 world units, with the half width
// scaled by the aspect.
struct CameraGame : TestGame {
  Camera* cam = nullptr;
  explicit CameraGame(int w, int h, std::optional<std::array<int, 4>> safe = {}) : TestGame("camera") {
    GameConfig cfg;
    cfg.assetsDir = fixture("physics_assets");
    cfg.width = w;
    cfg.height = h;
    cfg.safeArea = safe;
    start(cfg);
    cam = game->emptyScene().mainCamera();
  }
};

// Compares x and y alone, so the depth a conversion returns is not checked.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

TEST(CameraConversions, HalfHeightFiveAtEveryAspect) {
  struct Case { int w, h; float halfWidth; };
  // The half width is 5 * w / h: 5 * 1920 / 1080 = 8.8889.
  for (Case c : {Case{1920, 1080, 8.8889f}, Case{1440, 1080, 6.6667f}, Case{2520, 1080, 11.6667f}}) {
    CameraGame g(c.w, c.h);
    Camera& cam = *g.cam;
    EXPECT_EQ(cam.orthographicSize, 5);
    // Viewport y grows upwards, so (0, 0) is the bottom-left corner at y = -5; screen y grows
    // downwards.
    expectNear(cam.viewportToWorld({0, 0, 0}), {-c.halfWidth, -5, 0});
    expectNear(cam.viewportToWorld({1, 1, 0}), {c.halfWidth, 5, 0});
    // Screen pixels start at the top-left.
    expectNear(cam.screenToWorld({0, 0, 0}), {-c.halfWidth, 5, 0});
    expectNear(cam.screenToWorld({float(c.w), float(c.h), 0}), {c.halfWidth, -5, 0});
    for (Vec3 p : {Vec3{-3, 2, 0}, Vec3{7.5f, -4, 0}}) {
      expectNear(cam.screenToWorld(cam.worldToScreen(p)), p);
      expectNear(cam.viewportToWorld(cam.worldToViewport(p)), p);
    }
    EXPECT_EQ(cam.pixelWidth(), c.w);
    EXPECT_EQ(cam.pixelHeight(), c.h);
  }
}

TEST(CameraConversions, ViewportRectangleAndCameraPosition) {
  CameraGame g(1920, 1080);
  Camera& cam = *g.cam;
  // The right half of the screen: x from 960 to 1920.
  cam.setViewport({0.5f, 0, 0.5f, 1});
  cam.object().setPosition(Vec2{2, 1});
  EXPECT_EQ(cam.pixelWidth(), 960);
  EXPECT_NEAR(cam.aspect(), 960.0f / 1080.0f, 1e-5f);
  // The centre of the right half is the camera's centre.
  expectNear(cam.screenToWorld({1440, 540, 0}), {2, 1, 0});
  // Viewport fractions are of the camera's rectangle: its half width is 5 * 960 / 1080 = 4.444, so
  // the left edge is at 2 - 4.444 = -2.444.
  expectNear(cam.viewportToWorld({0, 0.5f, 0}), {2 - 5 * 960.0f / 1080.0f, 1, 0});
  EXPECT_TRUE(cam.containsScreenPoint({1000, 10}));
  EXPECT_FALSE(cam.containsScreenPoint({900, 10}));
  expectNear(cam.viewportToScreen(cam.screenToViewport({1234, 321, 0})), {1234, 321, 0});
}

TEST(CameraClip, DepthTenIsNotSeen) {
  CameraGame g(1920, 1080);
  EXPECT_TRUE(g.cam->seesDepth(0));
  EXPECT_FALSE(g.cam->seesDepth(10));
}

TEST(CameraSafeArea, WholeScreenUnlessForced) {
  CameraGame plain(1920, 1080);
  EXPECT_EQ(plain.cam->safeArea(), (Rect{0, 0, 1920, 1080}));
  // A forced area is x, y, width, height.
  CameraGame notch(2400, 1080, std::array<int, 4>{120, 0, 2160, 1040});
  EXPECT_EQ(notch.cam->safeArea(), (Rect{120, 0, 2160, 1040}));
  EXPECT_EQ(notch.game->safeArea(), (Rect{120, 0, 2160, 1040}));
}

TEST(CameraSafeArea, InsetsFollowAResizeAndAForcedAreaWins) {
  CameraGame g(2400, 1080);
  // The first inset is the left margin and the last the bottom one: 2400 - 120 = 2280 wide, 1080 -
  // 40 = 1040 high.
  g.game->setSafeInsets(120, 0, 0, 40);
  EXPECT_EQ(g.cam->safeArea(), (Rect{120, 0, 2280, 1040}));
  g.game->setScreenSize(1080, 2400);   // turned: the same margins on a tall screen
  EXPECT_EQ(g.cam->safeArea(), (Rect{120, 0, 960, 2360}));
  // Margins that would leave less than half the screen are a fault of their source.
  g.game->setSafeInsets(600, 0, 0, 0);
  // 1080 - 600 leaves 480, under the half of 540, so the whole screen is reported.
  EXPECT_EQ(g.cam->safeArea(), (Rect{0, 0, 1080, 2400}));
  CameraGame forced(2400, 1080, std::array<int, 4>{0, 0, 2000, 1080});
  forced.game->setSafeInsets(120, 0, 0, 0);
  EXPECT_EQ(forced.cam->safeArea(), (Rect{0, 0, 2000, 1080}));
}

}  // namespace
}  // namespace eg::test
