// The real binary with --profile: the figures are printed, and a screen capture of the same run
// still shows the game's last frame, not the yardstick copy the profile times at exit.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <set>

#include "app_test_support.h"

namespace eg {
namespace {

using test::quoted;

TEST(ProfileRun, PrintsEveryFigureAndLeavesTheCaptureAlone) {
  test::TempDir dir("profile_run");
  const auto shot = dir / "shot.png";
  auto r = test::runBinary("--headless --profile --size 640x360 --frames 40 --data-dir " + quoted(dir / "data") +
                           " --scene " + quoted(std::filesystem::path(EG_TEST_FIXTURES) / "render_basic.json") +
                           " --screenshot " + quoted(shot));
  ASSERT_EQ(r.code, 0) << r.output;
  for (const char* line : {"profile logic", "profile physics", "profile draw", "profile frame", "profile copy",
                           "profile memory", "profile objects"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << " in\n" << r.output;
  SDL_Surface* png = IMG_Load(shot.string().c_str());
  ASSERT_TRUE(png);
  SDL_Surface* px = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  ASSERT_TRUE(px);
  std::set<uint32_t> colours;
  for (int y = 0; y < px->h; y += 7)
    for (int x = 0; x < px->w; x += 7)
      colours.insert(static_cast<const uint32_t*>(px->pixels)[size_t(y) * size_t(px->pitch / 4) + size_t(x)] & 0xffffff);
  EXPECT_GT(colours.size(), 3u) << "the capture is the scene, not one flat colour";
  SDL_FreeSurface(px);
  SDL_FreeSurface(png);
}

}  // namespace
}  // namespace eg
