// At every screen shape the hero cannot run out of the picture at either edge of a street, not
// even in part, and after the win he still walks out on the left.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/character.h"
#include "core/enemy.h"
#include "core/screen_bounds.h"
#include "core/state/character.h"
#include "ground/ground_fixture.h"
#include "platform/render/camera.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "support/test_game.h"

namespace eg::test {
namespace {

// Plays a street at several window sizes and compares hero and coin positions with the bounds of
// the main camera, so the expected edges follow the shape of the picture. load() starts a new game
// for each size, and the bounds have to be read again after it. The hero is moved by a finger held
// on the on-screen buttons, which tests input, walking and walls together. The last test only
// looks for the wall objects in the levels it names.
class ScreenWallTest : public GroundTest {
 protected:
  void load(int w, int h) {
    GameConfig cfg;
    cfg.width = w;
    cfg.height = h;
    game_.start(cfg);
    ASSERT_TRUE(game().loadScene(std::string(EG_TEST_FIXTURES) + "/screen_walls_street.json"));
    game().frames(2);
  }
  GameObject& hero() { return probe().object("Player"); }
  // Holds a direction button until cond holds or the seconds are up; whether it held.
  template <class F>
  bool run(const char* button, double seconds, F cond) {
    game().input().fingerDown(7, probe().screenOf(button));
    const bool held = runUntil(cond, int(seconds * 60));
    // Released even when the time runs out, as a finger left down would keep steering the hero in
    // the next run. The extra frame lets the game see the release.
    game().input().fingerUp(7, probe().screenOf(button));
    game().frames(1);
    return held;
  }
  bool run(const char* button, double seconds) {
    return run(button, seconds, [] { return false; });
  }
};

TEST_F(ScreenWallTest, AtEveryShapeTheHeroStaysWhollyInThePictureAndStillWalksOutAfterTheWin) {
  for (int w : {1440, 1600, 1920, 2520}) {   // 4:3, 3:2, 16:9, 21:9 (its picture is 16:9)
    SCOPED_TRACE(w);
    load(w, 1080);
    const ScreenBounds b = ScreenBounds::of(scene().mainCamera());
    const float half = ScreenBounds::kHeroHalfWidth;
    run("Right Button", 7);
    EXPECT_LE(hero().position().x + half, b.right + 0.01f);
    // The upper bound alone would pass for a hero who never moved, so this one demands that his
    // side came within 0.2 of the edge.
    EXPECT_GT(hero().position().x + half, b.right - 0.2f) << "he got to the edge";
    run("Left Button", 10);
    EXPECT_GE(hero().position().x - half, b.left - 0.01f);
    EXPECT_LT(hero().position().x - half, b.left + 0.2f);
    // The win flag is the only change between the run that stopped at the left edge and the one
    // that now goes past it.
    hero().getComponent<Character>()->isWin = true;
    EXPECT_TRUE(run("Left Button", 3, [&] { return hero().position().x < -8.5f; })) << "the way out opens";
  }
}

TEST_F(ScreenWallTest, AGiftDroppedPastTheEdgeOfThePictureFallsInsideIt) {
  struct Case { int w; float x; bool moved; };
  for (Case c : {Case{1440, 8.5f, true}, Case{1440, -9, true}, Case{1440, 3, false}, Case{1920, 8.5f, true},
                 Case{1920, 7, false}}) {
    SCOPED_TRACE(c.w);
    SCOPED_TRACE(c.x);
    load(c.w, 1080);
    const ScreenBounds b = ScreenBounds::of(scene().mainCamera());
    const GiftPrefabs gifts{templ("gift_aspirin"), templ("gift_bullets"), templ("gift_coin")};
    // Coins already in the scene are counted first, so the check is for exactly two more.
    const size_t before = scene().findAllWithTag("CoinGift").size();
    dropGift(scene(), game().random(), gifts, GiftOdds{0, 0, 0}, Vec3(c.x, 0, 0));   // two coins
    std::vector<float> xs;
    for (GameObject* o : scene().findAllWithTag("CoinGift")) xs.push_back(o->position().x);
    ASSERT_EQ(xs.size(), before + 2);
    for (float x : xs) {
      if (c.moved) {
        EXPECT_GT(x, b.left + 0.5f);
        EXPECT_LT(x, b.right - 0.5f);
      } else {
        // The two coins land a quarter unit to each side: dropped at 3, they lie at 2.75 and 3.25.
        EXPECT_NEAR(std::fabs(x - c.x), 0.25f, 1e-4f);
      }
    }
  }
}

TEST(ScreenWalls, EveryStreetLevelHasThem) {
  for (const char* level : {"Level_1", "Level_2", "Level_3", "Level_4", "Level_5", "Level_8", "Level_9", "Challenges"}) {
    // Each level gets a game of its own, so a wall loaded for one cannot be found in the next.
    TestGame t("walls");
    Game& g = t.start();
    ASSERT_TRUE(g.loadScene(level));
    EXPECT_TRUE(g.scene().find("Screen Wall Right")) << level;
    // Level 9 is won by walking out on the left.
    EXPECT_EQ(g.scene().find("Screen Wall Left") != nullptr, std::string(level) != "Level_9") << level;
  }
}

}  // namespace
}  // namespace eg::test
