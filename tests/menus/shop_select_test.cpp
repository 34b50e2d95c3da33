// The shop's select buttons, the Russian looks and the dragged strip.
#include "shop_fixture.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "menus/scroll_heroes.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"
#include "menus/select_hero.h"

namespace eg::test {
namespace {

using Shop = ShopGame;

TEST_F(Shop, SelectingAHeroStoresHimAndThePreviousButtonComesBack) {
  prefs().setInt("Character_3", 0);
  openShop();
  showCard(3);
  ASSERT_TRUE(visible("Select Character_3"));
  EXPECT_FALSE(active("Buy Character_3"));
  tap("Select Character_3");
  EXPECT_EQ(prefs().getString("Selected"), "Character_3");
  EXPECT_FALSE(visible("Select Character_3"));
  EXPECT_FALSE(visible("Select Character_1"));   // not before its own next check
  run(1.05);
  EXPECT_TRUE(visible("Select Character_1"));
  EXPECT_FALSE(visible("Select Character_3"));
  // The marks follow the selection.
  EXPECT_TRUE(component<SpriteRenderer>("Hero Card 3/Selected Mark").visible);
  EXPECT_FALSE(component<SpriteRenderer>("Hero Card 1/Selected Mark").visible);
}

TEST_F(Shop, PressAndReleaseShowTheSelectLooks) {
  prefs().setInt("Character_2", 0);
  openShop();
  showCard(2);
  press("Select Character_2");
  EXPECT_EQ(spriteOf("Select Character_2"), "shop_select_pressed@English");
  release("Select Character_2");
  EXPECT_EQ(spriteOf("Select Character_2"), "shop_select@English");
}

TEST_F(Shop, AHiddenSelectButtonOfAHeroNotOwnedSelectsNothing) {
  prefs().setInt("Character_4", 0);
  openShop();
  tap("X");
  prefs().deleteKey("Character_4");
  tap("Heroes Button");
  ASSERT_TRUE(active("Select Character_4"));
  EXPECT_FALSE(visible("Select Character_4"));
  component<SelectHero>("Select Character_4").onTap();
  EXPECT_EQ(prefs().getString("Selected"), "Character_1");
}

TEST_F(Shop, RussianLooksAndWordings) {
  prefs().setInt("Character_2", 0);
  openShop("Russian");
  showCard(3);
  EXPECT_EQ(spriteOf("Buy Character_3"), "shop_buy@Russian");
  EXPECT_EQ(spriteOf("Buy Character_3 Video"), "shop_buy_video@Russian");
  EXPECT_EQ(spriteOf("Select Character_2"), "shop_select@Russian");
  press("Buy Character_3 Video");   // unaffordable: no pressed look
  EXPECT_EQ(spriteOf("Buy Character_3 Video"), "shop_buy_video@Russian");
  release("Buy Character_3 Video");
  showCard(2);
  press("Select Character_2");
  EXPECT_EQ(spriteOf("Select Character_2"), "shop_select_pressed@Russian");
  release("Select Character_2");
  EXPECT_EQ(textOf("Shop Title"), "ГЕРОИ");
  EXPECT_EQ(textOf("Hero Card 1/Health"), "Здоровье");
  EXPECT_EQ(textOf("Hero Card 1/Shooting Rate"), "Скорость стрельбы");
  EXPECT_EQ(textOf("Hero Card 1/Damage"), "Урон");
  EXPECT_EQ(textOf("Hero Card 1/Shooting Rate Value"), "5.0 / с");
  EXPECT_EQ(spriteOf("Hero Card 1/Selected Mark"), "shop_selected@Russian");

  // Back to English in the same visit: the buttons and the labels follow at the next opening.
  prefs().setString("GameLanguage", "English");
  tap("X");
  tap("Heroes Button");
  EXPECT_EQ(spriteOf("Buy Character_3"), "shop_buy@English");
  EXPECT_EQ(textOf("Hero Card 1/Health"), "Health");
}

TEST_F(Shop, EnglishWordings) {
  openShop("Klingon");   // anything but Russian reads English
  EXPECT_EQ(textOf("Hero Card 2/Health"), "Health");
  EXPECT_EQ(textOf("Hero Card 2/Shooting Rate"), "Shooting Rate");
  EXPECT_EQ(textOf("Hero Card 2/Damage"), "Damage");
  EXPECT_EQ(spriteOf("Buy Character_2"), "shop_buy@English");
}

class Strip : public ShopGame {
 protected:
  float stripX() { return object("Products").position().x; }
  // Drags the strip by dx world units with one finger and lets go.
  void drag(float dx) {
    Camera& cam = *scene().mainCamera();
    Vec3 from = cam.worldToScreen(object("Scroll Area").position());
    Vec3 to = cam.worldToScreen(object("Scroll Area").position() + Vec3{dx, 0, 0});
    Input& in = game().input();
    in.fingerDown(0, {from.x, from.y});
    frames(1);
    in.fingerMove(0, {to.x, to.y + 40});   // up and down do not move it
    frames(1);
    in.fingerUp(0, {to.x, to.y});
  }
};

TEST_F(Strip, SpringsBackFromTheRightInASixthOfASecond) {
  openShop();
  drag(5);
  EXPECT_NEAR(stripX(), 5 - 30.0f / 60, 1e-3);   // the spring works while the finger is down
  EXPECT_NEAR(object("Products").position().y, 0, 1e-4);
  frames(8);
  EXPECT_GT(stripX(), 0.0f);
  frames(2);
  EXPECT_FLOAT_EQ(stripX(), 0.0f);
}

struct Drop { float dx; float restsAt; };
void PrintTo(const Drop& d, std::ostream* os) { *os << "dragged " << d.dx; }
class StripDrop : public Strip, public ::testing::WithParamInterface<Drop> {};

TEST_P(StripDrop, RestsInRangeAndSpringsBackBeyondIt) {
  openShop();
  drag(GetParam().dx);
  run(1.0);
  EXPECT_NEAR(stripX(), GetParam().restsAt, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Shop, StripDrop,
                         ::testing::Values(Drop{-20, -20}, Drop{-43, -43}, Drop{-50, -43}, Drop{2, 0}));

// The cards run under the window's edges, which are drawn over every part of them, and a chevron
// shows on each side where more heroes wait.
TEST_F(Strip, TheCardsEndAtTheWindowsEdgesAndAChevronShowsWhereMoreHeroesWait) {
  openShop();
  int topOfCards = 0;
  std::vector<const GameObject*> stack{&object("Products")};
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (auto* r = o->getComponent<SpriteRenderer>()) topOfCards = std::max(topOfCards, r->order);
    if (auto* t = o->getComponent<Text>()) topOfCards = std::max(topOfCards, t->order);
    for (const GameObject* c : o->children()) stack.push_back(c);
  }
  for (const char* edge : {"Shop BG/Edge Left", "Shop BG/Edge Right"}) {
    GameObject& e = object(edge);
    auto* r = e.getComponent<SpriteRenderer>();
    ASSERT_TRUE(r && r->sprite) << edge;
    EXPECT_GT(r->order, topOfCards) << edge << " is drawn over the cards";
    // From the backdrop's outer edge inward, over the whole height of a card.
    const float outer = std::abs(e.position().x) + r->sprite->size.x / 2;
    EXPECT_NEAR(outer, 8.9f, 0.01f) << edge;
    EXPECT_GE(r->sprite->size.y, 7.0f) << edge;
  }
  auto cues = [&] { return std::pair{probe().active("Shop BG/More Left"), probe().active("Shop BG/More Right")}; };
  frames(1);
  EXPECT_EQ(cues(), std::pair(false, true)) << "the first hero: the others wait to the right";
  drag(-20);
  run(0.5);
  EXPECT_EQ(cues(), std::pair(true, true)) << "in the middle of the strip";
  drag(-40);
  run(1.0);
  EXPECT_EQ(cues(), std::pair(true, false)) << "the last hero";
}

TEST_F(Strip, TheLastHeroIsCentredAtTheLeftEnd) {
  openShop();
  drag(-60);
  run(1.0);
  EXPECT_NEAR(object("Hero Card 6").position().x, 0, 0.01);
  // A drag that starts on a button does not move the strip.
  float before = stripX();
  Input& in = game().input();
  Vec2 at = screenOf("Buy Character_6");
  in.fingerDown(0, at);
  frames(1);
  in.fingerMove(0, {at.x + 300, at.y});
  frames(1);
  in.fingerUp(0, {at.x + 300, at.y});
  frames(1);
  EXPECT_FLOAT_EQ(stripX(), before);
}

}  // namespace
}  // namespace eg::test
