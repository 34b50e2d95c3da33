// Rewarded videos in the menu: buying a hero with a video, and a menu without a network.
#include "shop_fixture.h"

#include "menus/buy_hero.h"
#include "platform/base/log.h"

namespace eg::test {
namespace {

// Taps the shop's buttons by name and decides by hand how a video ends, to see what each outcome
// does to Credits and to the Character_ keys. A purchase by video needs a loaded video, then a tap
// the coins can pay for, then the end of the video, where the charge and the hero come together.
// Credits are stored before the shop opens. The offline and showfail fixtures differ only in
// adsMode, set before the base SetUp so that the game comes up with it.
class VideoPurchase : public ShopGame {
 protected:
  void openWith(int coins) {
    prefs().setInt("Credits", coins);
    openShop();
    showCard(4);
    ASSERT_TRUE(untilLoaded());
  }
};

TEST_F(VideoPurchase, ACompletedVideoGrantsTheHeroAndChargesTheCoinPart) {
  openWith(100);
  tap("Buy Character_4 Video");
  ASSERT_TRUE(ads().isShowing());
  EXPECT_FALSE(showAd().adLoaded);
  EXPECT_EQ(credits(), 100);                   // nothing is charged before the end
  EXPECT_FALSE(prefs().hasKey("Character_4"));
  ads().finishVideo();
  frames(1);
  // The coin part of this hero's price is 45: 100 - 45 = 55.
  EXPECT_EQ(credits(), 55);
  EXPECT_TRUE(prefs().hasKey("Character_4"));
  // A hero just bought holds 0, so it is the presence of the key that shows the purchase, not its
  // value.
  EXPECT_EQ(prefs().getInt("Character_4"), 0);
  EXPECT_TRUE(visible("Select Character_4"));
  EXPECT_FALSE(active("Buy Character_4"));
  EXPECT_FALSE(active("Buy Character_4 Video"));
  EXPECT_EQ(textOf("Coins Label"), "55");
  EXPECT_EQ(scene().name(), "Menu");
  EXPECT_EQ(loaders(), 0);
  // The menu asks for a new video for the next purchase, and the reward is not paid twice.
  ASSERT_TRUE(untilLoaded());
  run(3);
  EXPECT_EQ(credits(), 55);
}

TEST_F(VideoPurchase, AHundredFromTwoHundredFiftyLeavesOneHundredFifty) {
  openWith(250);
  auto& buy = component<BuyHero>("Buy Character_6 Video");
  buy.price = 100;
  showCard(6);
  // Card and price changed after openWith, so the shop gets time to take them up before the tap.
  run(2.1);
  tap("Buy Character_6 Video");
  ads().finishVideo();
  frames(1);
  EXPECT_EQ(credits(), 150);
  EXPECT_EQ(textOf("Coins Label"), "150");
  EXPECT_TRUE(prefs().hasKey("Character_6"));
}

TEST_F(VideoPurchase, ASkippedVideoChangesNothingAndTheButtonsStayInert) {
  openWith(100);
  tap("Buy Character_4 Video");
  ads().skipVideo();
  frames(1);
  EXPECT_EQ(credits(), 100);
  EXPECT_FALSE(prefs().hasKey("Character_4"));
  EXPECT_TRUE(active("Buy Character_4 Video"));
  EXPECT_TRUE(active("Buy Character_4"));
  EXPECT_FALSE(active("Select Character_4"));
  run(2);
  EXPECT_FALSE(showAd().adLoaded);             // no new load after a skip
  tap("Buy Character_4 Video");
  EXPECT_FALSE(ads().isShowing());
}

TEST_F(VideoPurchase, NoVideoLoadedMeansNoPurchase) {
  // openWith is not used because it waits for the video, and here a tap must come before that. The
  // refused tap leaves the button usable.
  prefs().setInt("Credits", 100);
  openShop();
  showCard(4);
  ASSERT_FALSE(showAd().adLoaded);             // the first load is half a second away
  tap("Buy Character_4 Video");
  EXPECT_FALSE(ads().isShowing());
  ASSERT_TRUE(untilLoaded());
  tap("Buy Character_4 Video");                // and it works once the video is there
  EXPECT_TRUE(ads().isShowing());
}

TEST_F(VideoPurchase, AnUnaffordableVideoButtonDoesNothing) {
  // 20 coins do not cover the 45, so the tap is refused and the loaded video is not used up.
  openWith(20);
  tap("Buy Character_4 Video");
  EXPECT_FALSE(ads().isShowing());
  EXPECT_TRUE(showAd().adLoaded);
}

TEST_F(VideoPurchase, CoinsSpentDuringTheVideoAreNotOverwritten) {
  openWith(100);
  tap("Buy Character_4 Video");
  prefs().setInt("Credits", 70);               // changed meanwhile
  ads().finishVideo();
  frames(1);
  // The 45 comes off the credits stored when the video ends, 70 - 45 = 25; counting from the 100
  // at the tap would have given 55.
  EXPECT_EQ(credits(), 25);
  // The coin button's count is stale now: its tap is refused until the next check.
  prefs().setInt("Credits", 200);
  showCard(2);
  // Character_2 costs 20, so the old 25 and the new 200 would both pay for it; the stale count is
  // what stops the tap.
  tap("Buy Character_2");
  EXPECT_FALSE(prefs().hasKey("Character_2"));
  EXPECT_EQ(credits(), 200);
}

class OfflineMenu : public ShopGame {
 protected:
  void SetUp() override {
    adsMode = "offline";
    ShopGame::SetUp();
  }
};

TEST_F(OfflineMenu, EachFailedLoadShowsTheErrorAndAsksAgainAtOnce) {
  LogCapture log;
  openMenu();
  EXPECT_FALSE(active("Ad Error"));
  run(1.1);   // 0.5 s wait, then a load that fails after 0.5 s
  EXPECT_TRUE(active("Ad Error"));
  EXPECT_EQ(log.count("Error loading Ad Unit rewardedVideo: INITIALIZE_FAILED - "), 1);
  EXPECT_EQ(log.count("Loading Ad: rewardedVideo"), 2);
  run(2.0);
  // By 3.1 s loads have failed at 1.0, 1.5, 2.0, 2.5 and 3.0, five in all, and the sixth, begun at
  // 3.0, is still open.
  EXPECT_EQ(log.count("Error loading Ad Unit rewardedVideo"), 5);
  EXPECT_EQ(log.count("Loading Ad: rewardedVideo"), 6);
  EXPECT_EQ(scene().name(), "Menu");
  EXPECT_EQ(loaders(), 0);
  EXPECT_FALSE(showAd().adLoaded);
}

TEST_F(OfflineMenu, TheShopStillSellsForCoins) {
  prefs().setInt("Credits", 30);
  openShop();
  showCard(2);
  run(1.5);
  tap("Buy Character_2 Video");
  EXPECT_FALSE(ads().isShowing());
  tap("Buy Character_2");
  EXPECT_TRUE(prefs().hasKey("Character_2"));
  EXPECT_EQ(credits(), 10);
}

class ShowFailMenu : public ShopGame {
 protected:
  void SetUp() override {
    adsMode = "showfail";
    ShopGame::SetUp();
  }
};

TEST_F(ShowFailMenu, AFailedShowGrantsNothingShowsTheErrorAndLoadsAgain) {
  LogCapture log;
  prefs().setInt("Credits", 100);
  openShop();
  showCard(4);
  ASSERT_TRUE(untilLoaded());
  tap("Buy Character_4 Video");
  frames(1);
  EXPECT_TRUE(log.contains("Error showing Ad Unit rewardedVideo: VIDEO_PLAYER_ERROR - "));
  EXPECT_TRUE(active("Ad Error"));
  EXPECT_EQ(credits(), 100);
  EXPECT_FALSE(prefs().hasKey("Character_4"));
  EXPECT_EQ(scene().name(), "Menu");
  // Unlike a skip, a failed show is followed by a new load.
  EXPECT_TRUE(untilLoaded());
}

TEST_F(ShowFailMenu, ACompletedVideoLaterHidesTheError) {
  prefs().setInt("Credits", 100);
  openShop();
  showCard(4);
  ASSERT_TRUE(untilLoaded());
  tap("Buy Character_4 Video");
  frames(1);
  ASSERT_TRUE(active("Ad Error"));
  // Loading works in showfail mode too; the switch matters for the show that follows.
  ads().setMode(AdsMode::Ok);
  ASSERT_TRUE(untilLoaded());
  tap("Buy Character_4 Video");
  ads().finishVideo();
  frames(1);
  EXPECT_FALSE(active("Ad Error"));
  EXPECT_EQ(credits(), 55);
}

}  // namespace
}  // namespace eg::test
