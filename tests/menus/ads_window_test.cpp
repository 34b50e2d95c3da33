// The advertising window of a level's end: its ways out, the doubled coins, the failures.
#include "shop_fixture.h"

#include "platform/base/log.h"

namespace eg::test {
namespace {

// Puts the window up over a level with levelEnd() and follows Credits, the time scale and the
// number of loaders until the menu is reached. From 10 credits and 5 coins, 15 means paid once and
// 20 means doubled. The first payment is made at the tap and only a completed video adds the
// second, so a skip or a failed show keeps the first. Leaving sets time running again, but after a
// successful start of the video the loader waits for its end.
class AdWindow : public ShopGame {
 protected:
  void SetUp() override {
    ShopGame::SetUp();
    prefs().setString("GameLanguage", "English");
    prefs().setInt("Credits", 10);
  }
  bool windowOpen() {
    // A destroyed window can still be found until the frame ends, so isDestroying is asked too.
    GameObject* w = find("Ad Window");
    return w && !w->isDestroying();
  }
};

TEST_F(AdWindow, ShowsTheCoinsAndTheOffer) {
  levelEnd(5);
  EXPECT_EQ(textOf("Count Text"), "5");
  EXPECT_EQ(textOf("Stable Text"), "YOU HAVE JUST COLLECTED");
  EXPECT_EQ(textOf("Changable Text"), "WATCH A SHORT VIDEO AND DOUBLE YOUR COINS");
  EXPECT_EQ(textOf("Recomendation"), "Exchange your coins for new, stronger heroes in the Heroes menu");
  EXPECT_EQ(spriteOf("Play Ad Button"), "ad_play@English");
  EXPECT_EQ(spriteOf("No Ad Button"), "ad_no@English");
  EXPECT_EQ(game().time().timeScale(), 0.0f);
}

TEST_F(AdWindow, RussianLooksAndWordings) {
  // Replaces the English that SetUp stored, and has to be in place before the window is built.
  prefs().setString("GameLanguage", "Russian");
  levelEnd(12);
  EXPECT_EQ(textOf("Count Text"), "12");
  EXPECT_EQ(textOf("Stable Text"), "ТЫ ТОЛЬКО ЧТО СОБРАЛ");
  EXPECT_EQ(textOf("Changable Text"), "ПОСМОТРИ КОРОТКОЕ ВИДЕО, ЧТОБЫ УДВОИТЬ МОНЕТЫ");
  EXPECT_EQ(textOf("Recomendation"), "Обменивай монеты на новых более сильных персонажей в меню Герои");
  EXPECT_EQ(spriteOf("Play Ad Button"), "ad_play@Russian");
  // Pressed without a release, so the pressed picture can be read before the button acts.
  press("No Ad Button");
  EXPECT_EQ(spriteOf("No Ad Button"), "ad_no_pressed@Russian");
}

// "X" and "No Ad Button" both take the coins once and leave.
class WayOut : public AdWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(WayOut, CreditsTheCoinsOnceAndLoadsTheMenu) {
  levelEnd(5);
  tap(GetParam());
  EXPECT_EQ(credits(), 15);
  EXPECT_EQ(game().time().timeScale(), 1.0f);
  EXPECT_FALSE(windowOpen());
  EXPECT_EQ(loaders(), 1);
  ASSERT_TRUE(runUntilScene("Menu"));
  // The menu runs for two frames so that a second payment on arrival would show in the credits.
  frames(2);
  EXPECT_EQ(credits(), 15);
  EXPECT_EQ(textOf("Credits Label"), "15");
}

INSTANTIATE_TEST_SUITE_P(Ads, WayOut, ::testing::Values("X", "No Ad Button"));

TEST_F(AdWindow, ASecondTapOnTheSameElementIsIgnored) {
  levelEnd(5);
  auto& no = component<AdButtons>("No Ad Button");
  // No frame runs between the two calls, so the second is refused at once and not because the
  // window has already been removed.
  no.onTap();
  no.onTap();
  EXPECT_EQ(credits(), 15);
  frames(1);
  EXPECT_EQ(loaders(), 1);
}

TEST_F(AdWindow, TwoWaysOutInOneFrameCountOnce) {
  levelEnd(5);
  ASSERT_TRUE(untilLoaded());
  // Play comes first and wins: it pays the 5 and starts the video, and the other two taps in the
  // same frame neither pay nor leave.
  component<AdButtons>("Play Ad Button").onTap();
  component<AdButtons>("X").onTap();
  component<AdButtons>("No Ad Button").onTap();
  EXPECT_EQ(credits(), 15);
  EXPECT_EQ(loaders(), 0);   // the video goes on; the menu follows its end
  EXPECT_TRUE(ads().isShowing());
}

TEST_F(AdWindow, ACompletedVideoDoublesTheCoinsAndLoadsTheMenuOnce) {
  levelEnd(5);
  ASSERT_TRUE(untilLoaded());
  tap("Play Ad Button");
  EXPECT_EQ(credits(), 15);                 // the first crediting, at the tap
  EXPECT_FALSE(windowOpen());
  EXPECT_TRUE(ads().isShowing());
  EXPECT_FALSE(showAd().adLoaded);
  EXPECT_EQ(loaders(), 0);
  int played = 0;                           // the video plays to its end on unscaled time
  // The cap of 400 frames ends the loop if the video hangs; about 300 are expected, five seconds
  // at 60 a second.
  for (; played < 400 && ads().isShowing(); ++played) frames(1);
  EXPECT_NEAR(played, 300, 2);
  EXPECT_EQ(credits(), 20);                 // and the second
  EXPECT_EQ(loaders(), 1);
  EXPECT_EQ(game().time().timeScale(), 1.0f);
  ASSERT_TRUE(runUntilScene("Menu"));
  frames(2);
  EXPECT_EQ(credits(), 20);
}

TEST_F(AdWindow, ASkippedVideoKeepsTheSingleCreditAndReturnsToTheMenu) {
  levelEnd(5);
  ASSERT_TRUE(untilLoaded());
  tap("Play Ad Button");
  ads().skipVideo();
  frames(2);
  EXPECT_EQ(credits(), 15);
  EXPECT_EQ(loaders(), 1);
  EXPECT_EQ(game().time().timeScale(), 1.0f);
  ASSERT_TRUE(runUntilScene("Menu"));
  EXPECT_EQ(credits(), 15);
}

TEST_F(AdWindow, PlayBeforeTheVideoIsLoadedStaysInertForTheWholeWindow) {
  levelEnd(5, 0.6);   // the window opens before the first load has answered
  ASSERT_FALSE(showAd().adLoaded);
  // This tap uses the button up although there was no video, so it stays dead after the load,
  // while No Ad Button still pays. In the shop the same early tap costs nothing.
  tap("Play Ad Button");
  EXPECT_EQ(credits(), 10);
  EXPECT_TRUE(windowOpen());
  ASSERT_TRUE(untilLoaded());
  tap("Play Ad Button");
  EXPECT_FALSE(ads().isShowing());
  EXPECT_EQ(credits(), 10);
  tap("No Ad Button");
  EXPECT_EQ(credits(), 15);
}

class AdWindowShowFail : public AdWindow {
 protected:
  void SetUp() override {
    // Set before the base SetUp, so that the game starts with an advertising service that loads
    // videos but fails to show them.
    adsMode = "showfail";
    AdWindow::SetUp();
  }
};

TEST_F(AdWindowShowFail, ShowsTheErrorCreditsOnceAndReturnsToTheMenu) {
  LogCapture log;
  levelEnd(5);
  ASSERT_TRUE(untilLoaded());
  EXPECT_FALSE(active("Ad Error"));
  tap("Play Ad Button");
  frames(1);
  EXPECT_TRUE(log.contains("Error showing Ad Unit rewardedVideo: VIDEO_PLAYER_ERROR - "));
  EXPECT_TRUE(active("Ad Error"));
  EXPECT_EQ(credits(), 15);
  EXPECT_EQ(loaders(), 1);
  EXPECT_EQ(game().time().timeScale(), 1.0f);
  ASSERT_TRUE(runUntilScene("Menu"));
  EXPECT_EQ(credits(), 15);
}

class AdWindowOffline : public AdWindow {
 protected:
  void SetUp() override {
    adsMode = "offline";
    AdWindow::SetUp();
  }
};

TEST_F(AdWindowOffline, AFailedLoadLeavesTheLevelAloneAndIsTriedAgain) {
  LogCapture log;
  levelEnd(5, 2.0);   // the first load has failed by now
  EXPECT_EQ(log.count("Error loading Ad Unit rewardedVideo: INITIALIZE_FAILED"), 1);
  // The load began at 0.5 s and failed at 1.0. The menu would have begun the next at once, but
  // here, a second later, there is still only one.
  EXPECT_EQ(log.count("Loading Ad: rewardedVideo"), 1);
  EXPECT_FALSE(active("Ad Error"));
  EXPECT_FALSE(showAd().adLoaded);
  EXPECT_EQ(scene().name(), "Level Under Test");
  EXPECT_EQ(loaders(), 0);
  EXPECT_EQ(game().time().timeScale(), 0.0f);   // the window's freeze stands
  // Tried again after a pause of unscaled time, frozen game or not.
  run(3.2);
  // By 5.2 s just one more load has begun, so the pause after the failure lies between 1 and 4.2
  // s.
  EXPECT_EQ(log.count("Loading Ad: rewardedVideo"), 2);
  EXPECT_EQ(loaders(), 0);
  EXPECT_TRUE(windowOpen());

  tap("Play Ad Button");   // no video: nothing happens
  EXPECT_EQ(credits(), 10);
  EXPECT_TRUE(windowOpen());
  tap("No Ad Button");
  EXPECT_EQ(credits(), 15);
  EXPECT_EQ(loaders(), 1);
  ASSERT_TRUE(runUntilScene("Menu"));
  EXPECT_EQ(credits(), 15);
}

}  // namespace
}  // namespace eg::test
