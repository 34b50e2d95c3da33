// The back key and the pointer while a window that freezes the game is up: only that window
// answers, through its own close or "No" button, or not at all.
#include "shop_fixture.h"

#include "core/level_pause.h"
#include "menus/intro_controller.h"
#include "platform/scene/loading.h"

namespace eg::test {
namespace {

class ModalBackKey : public ShopGame {
 protected:
  void SetUp() override {
    ShopGame::SetUp();
    prefs().setString("GameLanguage", "English");
    prefs().setInt("Credits", 10);
  }
  void key(Key k) {
    game().input().setKey(k, true);
    frames(1);
    game().input().setKey(k, false);
    frames(1);
  }
  void escape() { key(Key::Escape); }
  // Level 1 past its start window, then a lost game with coins: the advertising window is up.
  void level1AdWindow(int coins) {
    ASSERT_TRUE(game().loadScene("Level_1"));
    scene().createObject("Initialize Ads").addComponent("InitializeAds");   // as the menu did
    frames(2);
    tap("Start Window/Ok Button");
    run(1.5);   // the camera's video gets ready meanwhile
    LevelPause::count = coins;
    LevelPause::gameOver = true;
    frames(2);
    ASSERT_NE(find("Ad Window"), nullptr);
    ASSERT_FLOAT_EQ(game().time().timeScale(), 0);
  }
  bool levelMenuShown() { return probe().shown("Resume Button"); }
};

TEST_F(ModalBackKey, ClosesTheStartWindowWithoutPausing) {
  ASSERT_TRUE(game().loadScene("Level_1"));
  frames(2);
  ASSERT_TRUE(active("Start Window"));
  ASSERT_FLOAT_EQ(game().time().timeScale(), 0);
  escape();
  EXPECT_FALSE(active("Start Window"));
  EXPECT_FLOAT_EQ(game().time().timeScale(), 1);
  EXPECT_TRUE(LevelPause::isPlaying);
  EXPECT_FALSE(levelMenuShown());
}

// Enter is the open window's OK or next button, and nothing else.
TEST_F(ModalBackKey, EnterClosesTheStartWindowAndTurnsGuidePages) {
  ASSERT_TRUE(game().loadScene("Level_1"));
  frames(2);
  key(Key::Enter);
  EXPECT_FALSE(active("Start Window"));
  EXPECT_FLOAT_EQ(game().time().timeScale(), 1);
  key(Key::Enter);   // no window: nothing
  EXPECT_TRUE(LevelPause::isPlaying);
  EXPECT_FALSE(levelMenuShown());
  object("Guide 1").setActive(true);
  game().time().setTimeScale(0);
  frames(1);
  ASSERT_TRUE(active("Guide 1/Page 1"));
  key(Key::Enter);
  EXPECT_FALSE(active("Guide 1/Page 1"));
  EXPECT_TRUE(active("Guide 1/Page 2"));
  key(Key::Enter);
  EXPECT_FALSE(active("Guide 1"));
  EXPECT_FLOAT_EQ(game().time().timeScale(), 1);
}

TEST_F(ModalBackKey, DeclinesTheAdvertisingWindowAndNothingBehindItAnswers) {
  level1AdWindow(5);
  // A finger on the pause button behind the window reaches nothing.
  tap("Quit Button Round");
  EXPECT_FALSE(LevelPause::escape);
  EXPECT_FALSE(levelMenuShown());
  EXPECT_FLOAT_EQ(game().time().timeScale(), 0);
  // The back key is the window's "No": the coins once, then the menu.
  escape();
  EXPECT_EQ(credits(), 15);
  EXPECT_FALSE(levelMenuShown());
  EXPECT_EQ(loaders(), 1);
  escape();
  EXPECT_EQ(credits(), 15);
  EXPECT_FALSE(levelMenuShown());
  ASSERT_TRUE(runUntilScene("Menu"));
}

TEST_F(ModalBackKey, DoesNothingWhileTheVideoPlays) {
  level1AdWindow(4);
  ASSERT_TRUE(showAd().adLoaded);
  tap("Play Ad Button");
  ASSERT_TRUE(ads().isShowing());
  escape();
  escape();
  EXPECT_TRUE(ads().isShowing());
  EXPECT_FLOAT_EQ(game().time().timeScale(), 0);
  EXPECT_FALSE(levelMenuShown());
  EXPECT_FALSE(LevelPause::isPlaying);
  ads().finishVideo();
  frames(2);
  EXPECT_EQ(credits(), 18);
  ASSERT_TRUE(runUntilScene("Menu"));
}

// A video that cannot be shown puts up the error banner and sends the level back to the menu.
// From the tap on "Play Ad Button" on, the key reaches nothing: not in the frame of the tap,
// before the failure is told, nor in the frame before the loader starts.
TEST_F(ModalBackKey, TakesNothingOnceAFailedVideoSendsTheLevelToTheMenu) {
  for (int late = 0; late < 3; ++late) {
    resetSharedState();
    prefs().setInt("Credits", 10);
    level1AdWindow(5);
    ads().setMode(AdsMode::ShowFail);
    ASSERT_TRUE(showAd().adLoaded);
    const Vec2 at = probe().screenOf("Play Ad Button");
    game().input().fingerDown(0, at);
    frames(1);
    game().input().fingerUp(0, at);
    for (int i = 0; i < late; ++i) frames(1);
    escape();   // with late 0 the key goes down in the frame of the tap
    EXPECT_TRUE(active("Ad Error"));
    EXPECT_FALSE(levelMenuShown()) << late;
    EXPECT_FALSE(LevelPause::escape) << late;
    EXPECT_EQ(loaders(), 1);
    EXPECT_EQ(credits(), 15) << "the coins once, at the tap";
    ASSERT_TRUE(runUntilScene("Menu"));
  }
}

// Skipping is a tap in the video: around it the game behind takes neither the key nor the
// finger, until the menu is on its way.
TEST_F(ModalBackKey, NothingAnswersBetweenTheSkipAndTheWayBack) {
  for (int late = 0; late < 2; ++late) {
    resetSharedState();
    level1AdWindow(4);
    tap("Play Ad Button");
    ASSERT_TRUE(ads().isShowing());
    const Vec2 skip{0.88f * float(game().screenWidth()), 0.085f * float(game().screenHeight())};
    game().input().fingerDown(0, skip);
    if (late) frames(1);
    escape();
    game().input().fingerUp(0, skip);
    frames(1);
    EXPECT_FALSE(ads().isShowing());
    EXPECT_FALSE(levelMenuShown()) << late;
    EXPECT_FALSE(LevelPause::escape) << late;
    ASSERT_TRUE(runUntilScene("Menu"));
  }
}

// In the menu the banner is a message, not a window: it stays up, and the key acts on the
// screen behind it.
TEST_F(ModalBackKey, LeavesTheMenuBannerUpAndActsBehindIt) {
  ads().setMode(AdsMode::Offline);
  openShop();
  run(2);
  ASSERT_TRUE(active("Ad Error"));
  escape();
  EXPECT_FALSE(active("Shop Window"));
  EXPECT_TRUE(active("Ad Error"));
}

TEST_F(ModalBackKey, KeepsTheShopOpenBehindAVideo) {
  prefs().setInt("Credits", 1000);
  openShop();
  ASSERT_TRUE(untilLoaded());
  showAd().ShowLoadedAd();
  showAd().adLoaded = false;
  ASSERT_TRUE(ads().isShowing());
  escape();
  EXPECT_TRUE(active("Shop Window"));
  ads().skipVideo();
  frames(2);
  escape();
  EXPECT_FALSE(active("Shop Window"));
}

TEST_F(ModalBackKey, LeavesTheIntroForTheMap) {
  prefs().setInt("Progress", 0);
  ASSERT_TRUE(game().loadScene("Intro"));
  frames(2);
  escape();
  EXPECT_EQ(prefs().getInt("Progress"), 2);
  ASSERT_TRUE(runUntilScene("Menu"));
}

}  // namespace
}  // namespace eg::test
