// The level-complete check shared by the ground levels.
#include <gtest/gtest.h>

#include "core/character.h"
#include "core/level_pause.h"
#include "core/level_win.h"
#include "ground/ground_fixture.h"
#include "ground/scenario_1.h"
#include "platform/render/ui.h"

namespace eg::test {
namespace {

// Calls Win directly on a bare scene with a hero, an arrow and a win text, and checks its return
// value apart from its effects on arrow, text and isPlaying. build() starts the game and has to
// come before enemies(), which adds plain objects that are enemies only by their tag.
class WinTest : public GroundTest {
 protected:
  void build() {
    start();
    game().emptyScene("Win");
    hero = &scene().createObject("Player");
    arrow = &scene().createObject("Arrow", hero);
    // Arrow and text start hidden, so finding them active later shows that Win turned them on.
    arrow->setActive(false);
    GameObject& t = scene().createObject("WinText");
    winText = static_cast<Text*>(t.addComponent("Text"));
    t.setActive(false);
  }
  void enemies(int n) {
    for (int i = 0; i < n; ++i) scene().createObject("Soldier").setTag("Enemy");
  }
  GameObject* hero = nullptr;
  GameObject* arrow = nullptr;
  Text* winText = nullptr;
};

TEST_F(WinTest, SucceedsOnlyWithNoEnemyTheHeroAliveAndNoGameOver) {
  struct Case { int enemies; int heroLives; bool gameOver; bool permission; bool result; };
  // Permission forces the result but not the effects: with one enemy, 50 lives and permission the
  // call returns true, while arrow and text stay hidden and isPlaying stays set.
  const Case cases[] = {
      {0, 50, false, false, true},  {1, 50, false, false, false}, {1, 50, false, true, true},
      {0, 0, false, false, false},  {0, -3, false, true, true},   {0, 50, true, false, false},
      {0, 50, true, true, true}};
  for (const Case& c : cases) {
    resetSharedState();
    build();
    enemies(c.enemies);
    state::Character::lives = c.heroLives;
    state::LevelPause::gameOver = c.gameOver;
    bool r = Win(arrow, hero, 1, winText, c.permission);
    EXPECT_EQ(r, c.result) << c.enemies << " enemies, lives " << c.heroLives << ", game over " << c.gameOver;
    bool reached = c.enemies == 0 && c.heroLives > 0 && !c.gameOver;
    EXPECT_EQ(arrow->activeSelf(), reached);
    EXPECT_EQ(winText->object().activeSelf(), reached);
    EXPECT_EQ(bool(state::LevelPause::isPlaying), !reached);
    // Ends this case's game before build() starts another; gtest calls TearDown once more after
    // the last case.
    TearDown();
  }
}

TEST_F(WinTest, AnInactiveEnemyDoesNotCountAndADestroyedOneOnlyOnceRemoved) {
  build();
  enemies(2);
  auto list = scene().findAllWithTag("Enemy");
  list[0]->setActive(false);
  // destroy() only marks the soldier, which still counts as an enemy until the frame ends.
  scene().destroy(*list[1]);
  EXPECT_FALSE(Win(arrow, hero, 1, winText, false)) << "removed at the end of the frame";
  game().frame();
  EXPECT_TRUE(Win(arrow, hero, 1, winText, false));
}

}  // namespace
}  // namespace eg::test
