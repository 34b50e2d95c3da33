// The window's place kept beside the store: saved and read back, a damaged file ignored, and a
// place off every display (a monitor unplugged since) not used.
#include "platform/services/window_place.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace eg {
namespace {

TEST(WindowPlace, SavedAndReadBackBesideTheStore) {
  test::TempDir dir("window");
  EXPECT_FALSE(loadWindowPlace(dir.path()));
  ASSERT_TRUE(saveWindowPlace(dir.path(), {120, 80, 1280, 720, true}));
  auto p = loadWindowPlace(dir.path());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->x, 120);
  EXPECT_EQ(p->y, 80);
  EXPECT_EQ(p->w, 1280);
  EXPECT_EQ(p->h, 720);
  EXPECT_TRUE(p->fullscreen);
  for (const char* damaged : {"", "{", "[1,2]", "{\"x\": 1, \"y\": 2, \"width\": \"wide\", \"height\": 3, \"fullscreen\": false}",
                              "{\"x\": 1, \"y\": 2, \"width\": 800, \"height\": 600}"}) {
    std::ofstream(dir / "window.json") << damaged;
    EXPECT_FALSE(loadWindowPlace(dir.path())) << damaged;
  }
}

TEST(WindowPlace, OnlyAPlaceOnADisplayIsUsed) {
  const int one[1][4] = {{0, 0, 1920, 1080}};
  const int two[2][4] = {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}};
  struct Case { WindowPlace p; int displays; bool usable; };
  const Case cases[] = {
      {{100, 100, 1280, 720, false}, 1, true},
      {{2500, 100, 1280, 720, false}, 1, false},   // on a monitor that is gone
      {{2500, 100, 1280, 720, false}, 2, true},
      {{100, -500, 1280, 720, false}, 1, false},   // title bar above the screen
      {{100, 100, 100, 60, false}, 1, false},      // too small to use
  };
  for (const Case& c : cases)
    EXPECT_EQ(usableWindowPlace(c.p, c.displays, c.displays == 1 ? one : two), c.usable) << c.p.x << "," << c.p.y;
}

}  // namespace
}  // namespace eg
