// The hero shop: ownership on a fresh store, buying for coins, stale taps, affordability.
#include "shop_fixture.h"

#include "menus/buy_hero.h"
#include "menus/select_hero.h"

namespace eg::test {
namespace {

using Shop = ShopGame;

// Checks the hero shop against the store: which buttons a card offers, when a price counts as
// affordable and what a purchase writes. A test seeds Credits and the Character_ keys, opens the
// shop, slides a card into view where it needs to, taps, then reads sprites, alphas and keys. A
// hero is owned when his key exists, whatever its value. The prices below are the tests' own copy
// and are compared with the BuyHero components, so a price changed in the assets must change here
// too.
struct HeroButtons {
  int hero;
  int price, videoPrice;
};
// Hero 2 costs 20 coins, or 10 together with a video. Hero 1 has no row because a fresh store
// already owns him.
constexpr HeroButtons kHeroes[] = {{2, 20, 10}, {3, 45, 25}, {4, 80, 45}, {5, 130, 75}, {6, 200, 120}};

// The names build on each other: 3 gives "Buy Character_3", then "Buy Character_3 Video", then
// "Buy Character_3 Video/Lock Sign".
std::string buyName(int k) { return "Buy Character_" + std::to_string(k); }
std::string videoName(int k) { return buyName(k) + " Video"; }
std::string selectName(int k) { return "Select Character_" + std::to_string(k); }
std::string lockName(int k) { return videoName(k) + "/Lock Sign"; }

TEST_F(Shop, FreshStoreOwnsTheFirstHeroAndFadesEveryPrice) {
  openShop();
  EXPECT_TRUE(prefs().hasKey("Character_1"));
  EXPECT_EQ(prefs().getString("Selected"), "Character_1");
  EXPECT_EQ(credits(), 0);
  EXPECT_TRUE(prefs().hasKey("Credits"));
  EXPECT_EQ(textOf("Coins Label"), "0");
  for (auto& h : kHeroes) {
    SCOPED_TRACE(h.hero);
    // An alpha of 0.3 marks a price out of reach, and 1.0 one that can be paid.
    EXPECT_FLOAT_EQ(alphaOf(buyName(h.hero)), 0.3f);
    EXPECT_FLOAT_EQ(alphaOf(videoName(h.hero)), 0.3f);
    EXPECT_TRUE(object(videoName(h.hero)).findPath("Lock Sign")->activeInHierarchy());
    EXPECT_FALSE(active(selectName(h.hero)));
    EXPECT_EQ(textOf(buyName(h.hero) + "/Price Text"), std::to_string(h.price));
    EXPECT_EQ(textOf(videoName(h.hero) + "/Price Text"), std::to_string(h.videoPrice));
    EXPECT_FALSE(prefs().hasKey("Character_" + std::to_string(h.hero)));
  }
  // The first hero is owned and selected: no button, the selected mark instead.
  EXPECT_TRUE(active("Select Character_1"));
  // The button object stays active and only drops out of sight, so it gets 18 frames to hide.
  run(0.3);
  EXPECT_FALSE(visible("Select Character_1"));
}

TEST_F(Shop, PricesRiseWithTheHeroes) {
  // Hero 2 comes after a few levels, hero 6 is the long-term goal; a video halves the coin part.
  int previous = 0;
  for (auto& h : kHeroes) {
    // Starting from 0 also requires the first price to be positive: 20 over 0, 45 over 20, and so
    // on up to 200 over 130.
    EXPECT_GT(h.price, previous);
    EXPECT_LT(h.videoPrice, h.price);
    previous = h.price;
  }
  prefs().setInt("Credits", 0);
  openShop();
  for (auto& h : kHeroes) {
    EXPECT_EQ(component<BuyHero>(buyName(h.hero)).price, h.price) << h.hero;
    EXPECT_EQ(component<BuyHero>(videoName(h.hero)).price, h.videoPrice) << h.hero;
  }
}

TEST_F(Shop, BuyingAtExactlyThePriceLeavesNoCoins) {
  prefs().setInt("Credits", 45);
  openShop();
  showCard(3);
  EXPECT_FLOAT_EQ(alphaOf(buyName(3)), 1.0f);
  EXPECT_FALSE(object(lockName(3)).activeInHierarchy());
  press(buyName(3));
  EXPECT_EQ(spriteOf(buyName(3)), "shop_buy_pressed@English");
  release(buyName(3));
  // The release over the button was a tap: the hero is bought.
  EXPECT_TRUE(prefs().hasKey("Character_3"));
  EXPECT_EQ(prefs().getInt("Character_3"), 0);
  EXPECT_EQ(credits(), 0);
  EXPECT_EQ(textOf("Coins Label"), "0");
  EXPECT_FALSE(active(buyName(3)));
  EXPECT_FALSE(active(videoName(3)));
  EXPECT_TRUE(visible(selectName(3)));
  EXPECT_EQ(prefs().getString("Selected"), "Character_1");   // until the player selects him
}

TEST_F(Shop, AnUnaffordableButtonNeitherPressesNorBuys) {
  prefs().setInt("Credits", 44);
  openShop();
  showCard(3);
  EXPECT_FLOAT_EQ(alphaOf(buyName(3)), 0.3f);
  press(buyName(3));
  EXPECT_EQ(spriteOf(buyName(3)), "shop_buy@English");
  release(buyName(3));
  EXPECT_FALSE(prefs().hasKey("Character_3"));
  EXPECT_EQ(credits(), 44);
  EXPECT_TRUE(active(buyName(3)));
}

TEST_F(Shop, AStaleTapIsRefusedUntilTheNextCheck) {
  prefs().setInt("Credits", 100);
  openShop();
  showCard(3);
  prefs().setInt("Credits", 60);   // a reward arrived since the last check
  // The 60 coins would still cover the price of 45, so the refusal comes from the balance no
  // longer matching the 100 last read.
  tap(buyName(3));
  EXPECT_FALSE(prefs().hasKey("Character_3"));
  EXPECT_EQ(credits(), 60);
  run(2.1);   // the check every 2 s reads the new balance
  tap(buyName(3));
  EXPECT_TRUE(prefs().hasKey("Character_3"));
  EXPECT_EQ(credits(), 15);
  EXPECT_EQ(textOf("Coins Label"), "15");
}

TEST_F(Shop, AffordabilityFollowsTheCoinsWithinTwoSeconds) {
  prefs().setInt("Credits", 10);
  openShop();
  // Ten coins just meet hero 2's video price, while hero 3's needs 25.
  EXPECT_FLOAT_EQ(alphaOf(videoName(2)), 1.0f);
  EXPECT_FALSE(object(lockName(2)).activeInHierarchy());
  EXPECT_TRUE(object(lockName(3)).activeInHierarchy());
  prefs().setInt("Credits", 25);
  run(2.1);
  EXPECT_FALSE(object(lockName(3)).activeInHierarchy());
  EXPECT_FLOAT_EQ(alphaOf(videoName(3)), 1.0f);
  // The 25 coins open only the video offer of hero 3, as his full price is 45.
  EXPECT_FLOAT_EQ(alphaOf(buyName(3)), 0.3f);
}

TEST_F(Shop, ANegativeBalanceMakesEveryPriceUnaffordable) {
  prefs().setInt("Credits", -5);
  openShop();
  EXPECT_EQ(textOf("Coins Label"), "-5");
  for (auto& h : kHeroes) EXPECT_FLOAT_EQ(alphaOf(buyName(h.hero)), 0.3f) << h.hero;
}

TEST_F(Shop, ReopeningRefreshesOwnershipAndCoins) {
  prefs().setInt("Credits", 30);
  openShop();
  tap("X");
  prefs().setInt("Character_2", 0);
  prefs().setInt("Credits", 7);
  // No time is run after this tap, so the new balance and ownership must be read by the opening
  // itself and not by the 2 s check.
  tap("Heroes Button");
  EXPECT_EQ(textOf("Coins Label"), "7");
  EXPECT_FALSE(active(buyName(2)));
  EXPECT_FALSE(active(videoName(2)));
  EXPECT_TRUE(visible(selectName(2)));
}

TEST_F(Shop, AHeroBoughtAgainAfterAResetGetsHisSelectButtonBack) {
  prefs().setInt("Credits", 50);
  openShop();
  tap(buyName(2));
  ASSERT_TRUE(visible(selectName(2)));
  tap("X");
  // What the reset does to the store while the shop is closed.
  prefs().deleteKey("Character_2");
  tap("Heroes Button");
  EXPECT_TRUE(active(buyName(2)));
  EXPECT_FALSE(visible(selectName(2)));
  tap(buyName(2));
  EXPECT_TRUE(prefs().hasKey("Character_2"));
  // Two purchases at 20 each: 50 to 30, then 30 to 10.
  EXPECT_EQ(credits(), 10);
  EXPECT_TRUE(visible(selectName(2)));
}

// The strip's cards run under the window's edges: the part of a button hidden there takes no tap,
// at 16:9 and on a wide screen, while the part still in sight buys and selects as ever.
struct HiddenTap {
  int width;
  int shownCard;         // the card in the middle; its neighbour's buttons run under an edge
  int hero;              // that neighbour
  bool video;            // its video button (else the coin one, then the select button)
  float hiddenX;         // a world x on the button, under the frame or past it
  float shownX;          // a world x on the coin button still in sight, 0 if none is
};
void PrintTo(const HiddenTap& h, std::ostream* os) {
  *os << h.width << "x1080, hero " << h.hero << (h.video ? " video" : " coins") << " at x " << h.hiddenX;
}

class ShopEdge : public ShopGame, public ::testing::WithParamInterface<HiddenTap> {
 protected:
  void SetUp() override {
    width = GetParam().width;
    ShopGame::SetUp();
  }
};

TEST_P(ShopEdge, APartOfAButtonUnderTheFrameNeitherBuysNorSelects) {
  const HiddenTap& h = GetParam();
  const std::string id = "Character_" + std::to_string(h.hero);
  prefs().setInt("Credits", 500);
  openShop();
  showCard(h.shownCard);
  run(0.1);
  const std::string buy = h.video ? videoName(h.hero) : buyName(h.hero);
  ASSERT_FLOAT_EQ(alphaOf(buy), 1.0f) << "the coins cover the price";
  if (h.video) {
    ASSERT_TRUE(untilLoaded());
  }
  const float y = object(buy).position().y;
  tapAt({h.hiddenX, y, 0});
  EXPECT_FALSE(prefs().hasKey(id)) << "a tap under the frame bought the hero";
  EXPECT_TRUE(showAd().heroID.empty()) << "a tap under the frame asked for the video";
  if (h.video || h.shownX == 0) return;
  tapAt({h.shownX, y, 0});
  ASSERT_TRUE(prefs().hasKey(id)) << "the part in sight buys";
  const float sy = object(selectName(h.hero)).position().y;
  tapAt({h.hiddenX, sy, 0});
  EXPECT_EQ(prefs().getString("Selected"), "Character_1") << "a tap under the frame selected the hero";
  tapAt({h.shownX, sy, 0});
  EXPECT_EQ(prefs().getString("Selected"), id) << "the part in sight selects";
}

// Card 2 waits at the right edge on the first page (its coin button reaches x 8.4, its video
// button starts at 8.8); with card 4 in the middle card 3 waits at the left edge (its coin button
// wholly past the frame, its video button from -8.4).
INSTANTIATE_TEST_SUITE_P(Shop, ShopEdge,
                         ::testing::Values(HiddenTap{1920, 1, 2, false, 8.38f, 7.0f},
                                           HiddenTap{1920, 1, 2, true, 8.85f, 0},
                                           HiddenTap{2560, 1, 2, true, 9.6f, 0},
                                           HiddenTap{2560, 4, 3, false, -9.6f, 0},
                                           HiddenTap{1920, 4, 3, true, -8.38f, 0}));

}  // namespace
}  // namespace eg::test
