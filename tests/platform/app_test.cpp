#include "platform/services/app.h"

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/services/settings.h"
#include "platform/service_test_game.h"

namespace eg {
namespace {

using test::ServiceGame;

TEST(OpenUrl, OnlyTheHttpsStorePageOpens) {
  ServiceGame game;
  const std::string store = game->settings().storePageUrl;
  ASSERT_TRUE(store.starts_with("https://"));
  struct Case { std::string url; bool opens; };
  const Case cases[] = {
      {store, true},
      {"http://" + store.substr(8), false},
      {store + "&ref=x", false},
      {store.substr(0, store.size() - 1), false},
      {"https://example.com/", false},
      {"file:///etc/passwd", false},
      {"", false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // The counter runs on across cases, so only its increase is compared.
    const int before = game->app().urlsOpened();
    EXPECT_EQ(game->app().openUrl(c.url), c.opens) << c.url;
    EXPECT_EQ(game->app().urlsOpened() - before, c.opens ? 1 : 0) << c.url;
    EXPECT_EQ(log.lines().size(), 1u) << "one line either way: " << c.url;
    if (!c.opens) {
      EXPECT_TRUE(log.contains("refused")) << c.url;
    }
  }
}

TEST(OpenUrl, NothingOpensWithoutAStorePageInTheSettings) {
  ServiceGame game;
  game->settings().storePageUrl.clear();
  LogCapture log;
  // The empty address equals the cleared setting, so equality alone must not be enough.
  EXPECT_FALSE(game->app().openUrl(""));
  EXPECT_FALSE(game->app().openUrl("https://play.google.com/"));
  EXPECT_EQ(game->app().urlsOpened(), 0);
}

TEST(CaptureScreen, OnlyAPlainFileNameInTheDataFolder) {
  // Made with a renderer, so a refusal can only be due to the name.
  ServiceGame game(true);
  for (const char* bad : {"../x.png", "..", "a/b.png", "/x.png", "a\\b.png", "", "c:x.png"}) {
    LogCapture log;
    EXPECT_FALSE(game->app().captureScreen(bad)) << bad;
    EXPECT_TRUE(log.contains("refused")) << bad;
  }
  game->frame();
  EXPECT_EQ(game->app().capturesSaved(), 0);
  // "../x.png" would have landed here, one level above the data folder.
  EXPECT_FALSE(std::filesystem::exists(game.data.path().parent_path() / "x.png"));
}

TEST(CaptureScreen, TheNextFrameIsSavedAsAPicture) {
  ServiceGame game(true);
  EXPECT_EQ(game->dataDir(), game.data.path());
  game->loadScene("loading_start");
  ASSERT_TRUE(game->app().captureScreen("Screenshot_1.png"));
  EXPECT_FALSE(std::filesystem::exists(game.data.path() / "Screenshot_1.png")) << "written once drawn";
  game->frame();
  EXPECT_EQ(game->app().capturesSaved(), 1);
  EXPECT_TRUE(std::filesystem::is_regular_file(game.data.path() / "Screenshot_1.png"));
  EXPECT_GT(std::filesystem::file_size(game.data.path() / "Screenshot_1.png"), 100u);
}

TEST(CaptureScreen, WithoutARendererItIsALoggedRefusal) {
  ServiceGame game;
  ASSERT_EQ(game->renderer(), nullptr);
  LogCapture log;
  EXPECT_FALSE(game->app().captureScreen("Screenshot_1.png"));
  EXPECT_EQ(log.lines().size(), 1u);
  game->frame();
  EXPECT_FALSE(std::filesystem::exists(game.data.path() / "Screenshot_1.png"));
}

TEST(Quit, EndsTheRun) {
  ServiceGame game;
  game->app().quit();
  EXPECT_TRUE(game->quitRequested());
  game->run(10);
  // The request came before run(), so not one of the ten frames may start.
  EXPECT_EQ(game->time().frameCount(), 0u);
}

}  // namespace
}  // namespace eg
