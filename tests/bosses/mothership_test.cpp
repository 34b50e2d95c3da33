// Level 3: the mothership's hits, its dives and drops, the defeat and the win it declares, the
// progress written at the walk-out, its guide, the command centre's saucers and the way back.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/boss_fixture.h"
#include "bosses/command_center_controller.h"
#include "bosses/state/ufo_alien_controller.h"
#include "bosses/ufo_alien_controller.h"
#include "core/character.h"
#include "core/state/level_pause.h"
#include "menus/state/page_of_menu_selection.h"
#include "ground/enemy_ground.h"
#include "platform/render/ui.h"

namespace eg::test {
namespace {

// Plays "Level_3" against the mothership and checks its damage, dives, defeat, guide and saucers,
// and the way back to the map. level() loads the scene and stores the ship, and shoot() hits it
// with named bullet templates. Its lives are the shared livesUFO, while scene objects such as the
// win text and the arrow show what the level has declared. Defeat, win and saving are separate
// steps: the ship is beaten, then the street must clear, and only the hero's walk to the left
// writes progress.
class MothershipTest : public BossTest {
 protected:
  // The guide flag is written on both sides of the load, so it has the wanted value during loading
  // and in the first frame. ship is renewed here, since the pointer from an earlier call belongs
  // to a scene that is gone.
  UFOAlienController& level(int progress = 4, bool guide = false) {
    state::PageOfMenuSelection::isNewSession_3 = guide;
    load("Level_3", progress);
    state::PageOfMenuSelection::isNewSession_3 = guide;
    game().frame();
    ship = &probe().component<UFOAlienController>("UFO Alien");
    return *ship;
  }
  // Five hits at 20 each take the ship from 100 to 0. The function returns void because ASSERT
  // macros leave the function with a plain return.
  void beat() {
    for (int i = 0; i < 5; ++i) shoot(*ship, "bullet_simple");
    ASSERT_LE(state::UFOAlienController::livesUFO, 0);
  }
  GameObject& hero() { return probe().object("Player"); }
  bool winShown() { return probe().object("Scenario Canvas/WinText").activeSelf(); }
  UFOAlienController* ship = nullptr;
};

TEST_F(MothershipTest, FiveSimpleHitsOrOneRocketBeatItAndABeatenShipTakesNoMore) {
  struct Case { const char* bullet; int hits; int lives; bool used; };
  // A simple bullet costs 20, a round 60 and a rocket 100. The lives are not held at zero: two
  // rounds give 100 - 120 = -20.
  const Case cases[] = {
      {"bullet_simple", 4, 20, true}, {"bullet_simple", 5, 0, true},
      {"bullet_round", 1, 40, true}, {"bullet_round", 2, -20, true},
      {"bullet_rocket", 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bullet) + " x" + std::to_string(c.hits));
    level();
    GameObject* last = nullptr;
    for (int i = 0; i < c.hits; ++i) last = &shoot(*ship, c.bullet);
    EXPECT_EQ(state::UFOAlienController::livesUFO, c.lives);
    EXPECT_EQ(last->isDestroying(), c.used);
    if (c.lives <= 0) {
      // A beaten ship ignores bullets altogether, so even the simple one, which a living ship uses
      // up, is not destroyed.
      GameObject& late = shoot(*ship, "bullet_rocket");
      GameObject& late2 = shoot(*ship, "bullet_simple");
      EXPECT_EQ(state::UFOAlienController::livesUFO, c.lives) << "a beaten mothership is hit again";
      EXPECT_FALSE(late.isDestroying());
      EXPECT_FALSE(late2.isDestroying()) << "bullets fly on through a beaten mothership";
    }
  }
}

TEST_F(MothershipTest, DivesBeyondItsBorderDropsTwoToFourAliensAtTheBottomAndClimbsAgain) {
  level();
  GameObject& me = ship->object();
  float lowest = 100;
  bool lightSeen = false;
  // The condition runs once a frame and also keeps a record. The light is remembered once seen, so
  // it need not be on in the very frame in which the aliens appear.
  ASSERT_TRUE(runUntil([&] {
    lowest = std::min(lowest, me.position().y);
    lightSeen = lightSeen || ship->lightUFO->activeSelf();
    return scene().countWithTag("Enemy") > 0;
  }, 60 * 30));
  // A copy from the frame of the drop, since me moves on while the checks below still need this
  // spot.
  Vec3 at = me.position();
  int aliens = scene().countWithTag("Enemy");
  EXPECT_GE(aliens, 2);
  EXPECT_LE(aliens, 4);
  // The counter ends one below the number dropped, so two to four aliens mean a counter of 1 to 3.
  EXPECT_EQ(aliens, ship->spawnCounter + 1);
  EXPECT_GT(std::fabs(at.x), ship->extremeBorder) << "it dives only beyond its border";
  EXPECT_LE(at.y, ship->lowerBorder + 0.1f);
  EXPECT_TRUE(lightSeen) << "below 1.2 its light comes on";
  for (GameObject* a : scene().findAllWithTag("Enemy")) {
    // The offset from the ship must be close to a whole number from 0 up: the first alien under
    // the ship, the next at 1, then 2.
    float i = a->position().x - at.x;
    EXPECT_NEAR(i, std::round(i), 0.05f) << "aliens stand one unit apart to its right";
    EXPECT_GE(i, -0.05f);
  }
  EXPECT_EQ(ship->flipY, 1);
  runFor(1.0);
  EXPECT_GT(me.position().y, at.y + 1) << "it climbs back to its cruising band";
}

TEST_F(MothershipTest, BeatenItWaitsForTheStreetToClearClimbsToFifteenAndDeclaresTheWin) {
  level();
  for (float x : {6.0f, 7.0f, 8.0f})   // frozen, so that they neither walk nor shoot
    scene().clone(probe().templ("enemy_soldier"), Vec3(x, -2, 0)).getComponent<EnemyGround>()->isOn = false;
  beat();
  // Eight seconds at 2 units a second make 16 units, enough to reach 15 from any height above -1.
  runFor(8);
  EXPECT_FALSE(winShown()) << "three aliens are still in the street";
  EXPECT_FALSE(hero().child("Arrow")->activeSelf());
  EXPECT_FALSE(state::LevelPause::isPlaying);
  EXPECT_NEAR(ship->object().position().y, 15, 0.1f) << "it climbs away at 2 units a second and stops at 15";
  auto soldiers = scene().findAllWithTag("Enemy");
  // Removing one of the three leaves two, the largest number with which the win is still declared.
  scene().destroy(*soldiers[0]);
  game().frames(2);   // removed at the end of the first
  EXPECT_TRUE(winShown()) << "two may remain";
  EXPECT_TRUE(hero().child("Arrow")->activeSelf());
  EXPECT_TRUE(hero().getComponent<Character>()->isWin);
  EXPECT_EQ(game().prefs().getInt("Progress"), 4) << "nothing is saved before the walk-out";
}

TEST_F(MothershipTest, ProgressIsWrittenAtTheWalkOutAndAHigherOneIsKept) {
  // Each pair is the progress before and after. The walk-out raises it to at least 5, so 2 and 4
  // both become 5 while 7 is kept.
  for (auto [before, after] : {std::pair{2, 5}, {4, 5}, {7, 7}}) {
    SCOPED_TRACE(before);
    level(before);
    beat();
    game().frames(3);
    ASSERT_TRUE(winShown());
    EXPECT_EQ(game().prefs().getInt("Progress"), before);
    // This position stands for walking out on the left; the check before it shows that the
    // declared win alone saved nothing.
    hero().setPosition(Vec3(-8.7f, -2.0f, 0));
    game().frames(2);
    EXPECT_EQ(game().prefs().getInt("Progress"), after);
    EXPECT_TRUE(ship->isWin);
  }
}

TEST_F(MothershipTest, AHeroWhoDiesAfterTheDefeatSavesNothing) {
  level();
  beat();
  state::Character::lives = 0;
  hero().setPosition(Vec3(-8.7f, -2.0f, 0));
  // Half a second, longer than the two frames a living hero needs, gives a late save time to show.
  game().frames(30);
  EXPECT_FALSE(winShown());
  EXPECT_EQ(game().prefs().getInt("Progress"), 4);
  EXPECT_FALSE(ship->isWin);
}

TEST_F(MothershipTest, TheGuideShowsOnceARunWithItsRingOnTheShip) {
  level(4, true);
  runFor(1.1);
  GameObject& guide = probe().object("Guide 3");
  ASSERT_TRUE(guide.activeSelf());
  // The guide stops the clock, so the ship stands still and its ring can be compared with it
  // directly.
  EXPECT_EQ(game().time().timeScale(), 0);
  Vec3 ring = probe().object("Guide 3/Ring").position();
  Vec3 me = ship->object().position();
  EXPECT_NEAR(ring.x, me.x, 0.05f);
  EXPECT_NEAR(ring.y, me.y, 0.05f);
  EXPECT_FALSE(state::PageOfMenuSelection::isNewSession_3);

  // The same run comes back: no guide, no pause.
  load("Level_3", 4, 1, false);
  // The scene was loaded directly and not through level(), which would have set the guide flag
  // itself and hidden whether the first showing had cleared it.
  runFor(2);
  EXPECT_FALSE(probe().object("Guide 3").activeSelf());
  EXPECT_EQ(game().time().timeScale(), 1);
}

TEST_F(MothershipTest, TheCommandCentreLaunchesFourSaucersThatStartInTurnAndSwerveByTheirRound) {
  level();
  GameObject& centre = probe().object("Command Center");
  std::vector<miniUFOController*> saucers;
  for (GameObject* c : centre.children())
    if (auto* m = c->getComponent<miniUFOController>()) saucers.push_back(m);
  ASSERT_EQ(saucers.size(), 4u);
  runFor(2.9);
  // Child order is launch order here, so the fourth saucer has round 3 and is the last to start.
  // At 2.9 s it must still be level with the centre, while the first is already below it.
  miniUFOController* last = saucers[3];
  EXPECT_EQ(last->round, 3);
  EXPECT_NEAR(last->object().position().y, centre.position().y, 1e-4f) << "round 3 waits three seconds";
  EXPECT_LT(saucers[0]->object().position().y, centre.position().y);
  // Low over the street the odd ones swerve left, the even ones right.
  for (miniUFOController* s : saucers) {
    SCOPED_TRACE(int(s->round));
    ASSERT_TRUE(runUntil([&] { return s->object().position().y < -0.5f; }, 60 * 10));
    // Positions are taken relative to the centre, so any movement of the centre itself does not
    // pass for a swerve.
    float x0 = s->object().position().x - centre.position().x;
    game().frames(6);
    float x1 = s->object().position().x - centre.position().x;
    // Rounds 0 and 2 must move right and rounds 1 and 3 left; comparing the two truth values
    // covers both.
    EXPECT_EQ(x1 > x0, s->round % 2 == 0);
  }
}

TEST_F(MothershipTest, TheWayBackToTheMapRunsTimeAndLoadsTheMenuOnItsMap) {
  level();
  // Time and play are stopped first, so the checks show that LoadLevelMap itself sets them going
  // again.
  game().time().setTimeScale(0);
  state::LevelPause::isPlaying = false;
  UFOAlienController::LoadLevelMap(game());
  EXPECT_EQ(game().time().timeScale(), 1);
  EXPECT_TRUE(state::LevelPause::isPlaying);
  EXPECT_FALSE(state::PageOfMenuSelection::isNewSession);
  // The menu need not be there in the same frame, so up to 120 frames are allowed for the change.
  ASSERT_TRUE(runUntil([&] { return scene().name() == "Menu"; }, 120));
}

}  // namespace
}  // namespace eg::test
