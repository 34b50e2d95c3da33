// The Challenges mode: the start window, the spawn schedule and its floors, what the spawned
// enemies are told, and the highscore written at the game over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "challenges/scenario_11.h"
#include "challenges/start_window.h"
#include "challenges/state/scenario_11.h"
#include "city/state/vehicle_spawner.h"
#include "core/character.h"
#include "core/class_wide.h"
#include "bosses/robot_bomber_controller.h"
#include "city/flying_vehicles_movement.h"
#include "ground/angry_ufo.h"
#include "ground/enemy_ground.h"
#include "ground/flying_robot.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/scene/shared_state.h"
#include "platform/render/ui.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::test {
namespace {

// Runs the Challenges scene with a fixed seed, so its random draws repeat, and watches the spawn
// schedule, the enemies and the score frame by frame. load() comes first in a test: it starts a
// new game, writes the preferences, loads the scene and hands back its script. count() and
// firstSpawn() then look through the scene's objects by component, while the tests set timers,
// points or lives directly to reach a moment sooner. Points and lives are shared state that
// outlives a game, so it is reset around each test, and tests that loop over cases reset it again
// for each case.
class ChallengesTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSharedState(); }
  void TearDown() override {
    // The game goes before the reset, so anything its objects write to the shared state while they
    // are torn down is wiped as well.
    game_.game.reset();
    resetSharedState();
  }
  Scenario_11& load(int newChallenge, const char* language = "English") {
    GameConfig cfg;
    cfg.seed = 4;
    game_.start(cfg);
    // Both preferences must be in the store before the scene loads. With NewChallenge at 1 the
    // start window holds the run, and with 0 the run starts at once.
    game_->prefs().setInt("NewChallenge", newChallenge);
    game_->prefs().setString("GameLanguage", language);
    EXPECT_TRUE(game_->loadScene("Challenges"));
    script = game_->scene().find("Scenario")->getComponent<Scenario_11>();
    return *script;
  }
  Game& game() { return *game_; }
  Scene& scene() { return game_->scene(); }
  // The argument is a moment on the game clock, not a duration, so runUntil(20) at 5 s runs for 15
  // s more.
  void runUntil(double t) {
    while (game_->time().time() < t) game_->frame();
  }
  template <class T>
  int count() {
    int n = 0;
    // An object marked for destruction can still be in the scene's list, so it is left out by
    // hand.
    for (auto& o : scene().objects())
      if (o->getComponent<T>() && !o->isDestroying()) ++n;
    return n;
  }
  // Gives the game time of the first frame that ends with a T in the scene, or -1 if none has come
  // by the limit. The limit is a clock time too, and a T that is already there is reported after
  // one frame.
  template <class T>
  double firstSpawn(double limit) {
    while (game_->time().time() < limit) {
      game_->frame();
      if (count<T>() > 0) return game_->time().time();
    }
    return -1;
  }
  TestGame game_{"challenges"};
  Scenario_11* script = nullptr;
};

TEST_F(ChallengesTest, TheStartWindowHoldsTheRunUntilTappedAndShowsOnce) {
  for (const char* lang : {"English", "Russian"}) {
    resetSharedState();
    // Lives far beyond what the run can take away keep a game over from cutting the wait short.
    state::Character::lives = 1000000;
    load(1, lang);
    game().frames(2);
    SceneProbe probe(game());
    EXPECT_TRUE(probe.active("Start Window"));
    EXPECT_FALSE(script->go);
    // The flag is cleared as soon as the window is shown, without waiting for the tap.
    EXPECT_EQ(game().prefs().getInt("NewChallenge"), 0);
    bool ru = std::string(lang) == "Russian";
    EXPECT_EQ(probe.textOf("Start Window/Welcome"),
              ru ? "Добро пожаловать в режим\nИспытания" : "Welcome to\nChallenges mode");
    // The cut counts bytes, not letters. The English prefix is exactly 20 bytes, while a Cyrillic
    // letter takes two in UTF-8, so the Russian phrase of 24 bytes is cut on both sides after the
    // fourth letter of its last word.
    EXPECT_EQ(probe.textOf("Start Window/Some Text").substr(0, 20),
              ru ? std::string("В этом режиме") .substr(0, 20) : "In this mode, enemie");
    // A started run sends its first ground enemy at 2 s and can send a robot from 13 s, so 20 s
    // without either shows that the schedule is held.
    runUntil(20);
    EXPECT_EQ(count<EnemyGround>() + count<FlyingRobot>(), 0) << "nothing comes before the tap";
    // The OK button shows its pressed look; any element's tap starts the run.
    auto& ok = probe.component<StartWindow>("Start Window/OK Button");
    ok.onPress();
    EXPECT_EQ(probe.spriteOf("Start Window/OK Button"), "button_ok_pressed");
    ok.onRelease();
    EXPECT_EQ(probe.spriteOf("Start Window/OK Button"), "button_ok");
    probe.component<StartWindow>("Start Window/Some Text").onTap();
    game().frame();
    EXPECT_TRUE(script->go);
    // Looking among inactive objects too shows that the window has been removed, not just hidden.
    EXPECT_EQ(scene().findIncludingInactive("Start Window"), nullptr);
  }
  // Without a new tap of the menu's play button the next entry starts at once.
  load(0);
  game().frame();
  EXPECT_TRUE(script->go);
  EXPECT_FALSE(SceneProbe(game()).active("Start Window"));
}

// Enter, Escape (meaning its OK button, not the pause menu) and the pad's A on its ring each
// close the start window and start the run, like any other window.
TEST_F(ChallengesTest, TheStartWindowTakesEnterEscapeAndThePad) {
  struct Way { const char* name; std::function<void(Input&)> press, release; };
  const Way ways[] = {
      {"Enter", [](Input& in) { in.setKey(Key::Enter, true); }, [](Input& in) { in.setKey(Key::Enter, false); }},
      {"Escape", [](Input& in) { in.setKey(Key::Escape, true); }, [](Input& in) { in.setKey(Key::Escape, false); }},
      {"pad A", [](Input& in) { in.setPadButton(PadButton::A, true); }, [](Input& in) { in.setPadButton(PadButton::A, false); }},
  };
  for (const Way& way : ways) {
    resetSharedState();
    load(1);
    game().frames(2);
    ASSERT_TRUE(SceneProbe(game()).active("Start Window"));
    if (std::string(way.name) == "pad A") {   // the pad is taken up first; the ring finds OK
      game().input().setPadButton(PadButton::Down, true);
      game().frame();
      game().input().setPadButton(PadButton::Down, false);
      game().frame();
    }
    way.press(game().input());
    // The press needs a frame of its own before the release, or the two would cancel out before
    // the game looked at the input.
    game().frame();
    way.release(game().input());
    game().frames(2);
    EXPECT_TRUE(script->go) << way.name;
    EXPECT_EQ(scene().findIncludingInactive("Start Window"), nullptr) << way.name;
    // Escape also opens the pause menu, so the run must be both playing and at normal speed after
    // the window has taken the key.
    EXPECT_TRUE(state::LevelPause::isPlaying) << way.name << ": the pause menu opened";
    EXPECT_EQ(game().time().timeScale(), 1) << way.name;
  }
}

TEST_F(ChallengesTest, FirstAlienAtTwoSecondsFlyingAtThirteenRaiderAtForty) {
  state::Character::lives = 1000000;
  load(0);
  // Written after the load but before the first frame, so the 0 below comes from the start of the
  // run and not from a fresh state.
  state::Scenario_11::currentScores = 7;
  game().frame();
  EXPECT_EQ(state::Scenario_11::currentScores, 0) << "a run starts from 0 points";
  EXPECT_FALSE(state::VehicleSpawner::transportShift);
  EXPECT_NEAR(firstSpawn<EnemyGround>(5), 2, 0.05);
  GameObject* alien = nullptr;
  for (auto& o : scene().objects())
    if (o->getComponent<EnemyGround>()) alien = o.get();
  ASSERT_NE(alien, nullptr);
  EXPECT_EQ(alien->getComponent<EnemyGround>()->deathMode, 5) << "its death awards points";
  // An enemy can come in from either side, so only its distance from the middle is compared.
  EXPECT_NEAR(std::fabs(alien->position().x), 10.4f, 0.05f);
  // The flying slot may bring a bomber instead; a robot comes at 13 s or later.
  double flying = firstSpawn<FlyingRobot>(60);
  // The lower bound also fails on the -1 that firstSpawn gives when no robot has come by 60 s.
  EXPECT_GE(flying, 12.95);
  for (auto& o : scene().objects())
    if (auto* r = o->getComponent<FlyingRobot>()) {
      EXPECT_EQ(r->sceneNumber, 11);
      EXPECT_FLOAT_EQ(r->ground, -2.2f);
    }
  // A new game puts the clock and the timers back to 0. The search for a robot may have run past
  // 40 s, when the raider is due.
  load(0);
  EXPECT_NEAR(firstSpawn<AngryUFO>(45), 40, 0.05);
}

TEST_F(ChallengesTest, IntervalsShrinkWithThePointsDownToTheirFloors) {
  // The expected intervals follow two straight lines with floors. The alien's is 5 - points / 2500
  // and not below 1, so 1800 points give 4.28 and 20000, which would give -3, stay at 1. The
  // flying one is 20 - points / 100 and not below 2, so 500 points give 15 and 1800 reach the
  // floor.
  struct Case { int points; float alien, flying; };
  const Case cases[] = {{0, 5, 20}, {500, 4.8f, 15}, {1000, 4.6f, 10}, {1800, 4.28f, 2},
                        {5000, 3, 2}, {10000, 1, 2}, {20000, 1, 2}};
  state::Character::lives = 1000000;
  load(0);
  game().frame();
  for (const Case& c : cases) {
    state::Scenario_11::currentScores = c.points;
    // 100 is above any interval in the table, so the next frame opens both slots, works out the
    // new intervals from the points and starts the timers again near 0.
    script->alienTimer = 100;
    script->flyingRobotTimer = 100;
    game().frame();
    EXPECT_NEAR(script->alienTimerRate, c.alien, 1e-3f) << c.points;
    EXPECT_NEAR(script->flyingRobotTimerRate, c.flying, 1e-3f) << c.points;
    EXPECT_LT(script->alienTimer, 0.1f);
    EXPECT_LT(script->flyingRobotTimer, 0.1f);
  }
  // This interval is not tied to the points: it is checked against a range of 30 to 80 s, and 100
  // is past its upper end.
  script->thiefUFOTimer = 100;
  game().frame();
  EXPECT_GE(script->thiefUFOTimerRate, 30);
  EXPECT_LE(script->thiefUFOTimerRate, 80);
}

TEST_F(ChallengesTest, FlyingSlotsBringOneRobotOrAPairTwiceTheOffsetApart) {
  state::Character::lives = 1000000;
  load(0);
  game().frame();
  state::Scenario_11::currentScores = 1800;   // a flying enemy every 2 s
  // An interval is worked out anew only when its slot opens, so it is set by hand here to make the
  // first slot come early too.
  script->flyingRobotTimerRate = 2;
  int slots = 0, robots = 0, pairs = 0, bombers = 0;
  while (game().time().time() < 70) {
    // The timer grows from frame to frame and falls back when a slot opens, so a fall marks a
    // spawn. The robots are counted before the frame so that the difference is what this slot
    // brought.
    float before = script->flyingRobotTimer;
    int had = count<FlyingRobot>();
    state::Character::lives = 1000000;
    game().frame();
    if (script->flyingRobotTimer >= before) continue;   // no flying spawn this frame
    ++slots;
    int came = count<FlyingRobot>() - had;
    // chance still holds the draw of the slot that has just opened: 1 is a bomber, 0 a pair and
    // any other value a single robot.
    if (script->chance == 1) {
      ++bombers;
      EXPECT_EQ(came, 0) << "the bomber's slot brings no flying robot";
    } else if (script->chance == 0) {
      ++pairs;
      ASSERT_EQ(came, 2);
      // Robots of earlier slots may still be flying, so the new pair is picked out by its height:
      // it has just come in above 6.9.
      std::vector<FlyingRobot*> pair;
      for (auto& o : scene().objects())
        if (auto* r = o->getComponent<FlyingRobot>(); r && o->position().y > 6.9f) pair.push_back(r);
      ASSERT_EQ(pair.size(), 2u);
      // The two share one offset with opposite signs, so an offset of 2.5 puts them at 5 units
      // from each other.
      float offset = std::fabs(pair[0]->offset);
      EXPECT_GE(offset, 1);
      EXPECT_LE(offset, 4);
      EXPECT_FLOAT_EQ(pair[1]->offset, -pair[0]->offset);
      EXPECT_NEAR(std::fabs(pair[0]->object().position().x - pair[1]->object().position().x), 2 * offset, 1e-3f);
    } else {
      ++robots;
      EXPECT_EQ(came, 1);
    }
  }
  // One slot every 2 s gives about 35 in 70 s, so 25 leaves a margin.
  EXPECT_GT(slots, 25);
  EXPECT_GT(pairs, 0);
  EXPECT_GT(bombers, 0);
  // Pairs and bombers take one value of the draw each and single robots take the rest, so the
  // singles must outnumber both together.
  EXPECT_GT(robots, pairs + bombers);
}

TEST_F(ChallengesTest, TheGameOverShowsThePointsAndKeepsTheBestAsHighscore) {
  // A stored value of -1 means that no highscore is written beforehand. The cases cover a first
  // result, a stored 300 that 120 must not replace, and a stored 100 that 250 beats.
  struct Case { const char* lang; int stored; int points; int after; const char* text; };
  const Case cases[] = {
      {"English", -1, 120, 120, "YOU SCORED 120 POINTS"},
      {"Russian", 300, 120, 300, "ВЫ НАБРАЛИ 120 ОЧКОВ"},
      {"English", 100, 250, 250, "YOU SCORED 250 POINTS"},
  };
  for (const Case& c : cases) {
    resetSharedState();
    load(0, c.lang);
    if (c.stored >= 0) game().prefs().setInt("Highscore", c.stored);
    game().frame();
    // The points must come after the frame above, because the first frame of a run sets them back
    // to 0.
    script->SpawnScores(Vec3(0, 0, 0), c.points);
    SceneProbe probe(game());
    EXPECT_EQ(probe.textOf("Points Canvas/Scores Text"), std::to_string(c.points));
    state::Character::lives = 0;
    game().frames(3);
    EXPECT_EQ(game().prefs().getInt("Highscore"), c.after) << c.points;
    EXPECT_EQ(probe.textOf("Level Canvas/Game Over Text"), c.text);
    EXPECT_FALSE(probe.active("Points Canvas/Scores Text"));
    // A robot that lands after the game over pays nothing: the run's total stays what was shown
    // and stored.
    script->SpawnScores(Vec3(0, 0, 0), 25);
    EXPECT_EQ(state::Scenario_11::currentScores, c.points);
    EXPECT_EQ(game().prefs().getInt("Highscore"), c.after);
  }
}

// The points and the highscore stay readable for two seconds before the coin window covers them
// (or the menu comes), and the coin window shows them too.
TEST_F(ChallengesTest, TheScoreStaysReadableBeforeTheCoinWindowWhichShowsItToo) {
  // The coins decide what follows the game over: with 4 the coin window opens, with 0 it does not
  // and the level goes to the menu. A null line marks the second case.
  struct Case { const char* lang; int coins; const char* line; };
  const Case cases[] = {
      {"English", 4, "YOU SCORED 120 POINTS  ·  HIGHSCORE 300"},
      {"Russian", 4, "ВЫ НАБРАЛИ 120 ОЧКОВ  ·  РЕКОРД 300"},
      {"English", 0, nullptr},
  };
  for (const Case& c : cases) {
    resetSharedState();
    load(0, c.lang);
    game().prefs().setInt("Highscore", 300);
    game().frame();
    script->SpawnScores(Vec3(0, 0, 0), 120);
    game().scene().find("Player")->getComponent<Character>()->count = c.coins;
    state::Character::lives = 0;
    SceneProbe probe(game());
    for (int f = 0; f < 120; ++f) {   // two seconds
      game().frame();
      ASSERT_EQ(scene().find("Ad Window"), nullptr) << c.lang << " frame " << f;
      // The time must keep running while the score is shown, since a scale of 0 would mean that
      // the window or the way to the menu had already frozen the game.
      ASSERT_NE(game().time().timeScale(), 0) << "frame " << f;
      ASSERT_TRUE(probe.active("Level Canvas/Game Over Text"));
    }
    // With the 120 frames above this makes 160, about 2.7 s, so the two seconds are over and the
    // next step must have come.
    game().frames(40);
    if (c.line) {
      ASSERT_NE(scene().find("Ad Window"), nullptr);
      EXPECT_EQ(probe.textOf("Ad Window/Run Points"), c.line);
    } else {
      EXPECT_TRUE(game().time().timeScale() == 0 || scene().name() == "Menu") << "on its way to the menu";
    }
  }
}

// The street shows the background traffic, which does not drift with a scrolling city here:
// vehicles come in at the end they travel from, even when a scroll was left on before.
TEST_F(ChallengesTest, FlyingTrafficCrossesTheSkyFromBothEnds) {
  state::Character::lives = 1000000;
  state::VehicleSpawner::transportShift = true;
  load(0);
  bool fromLeft = false, fromRight = false;
  // Stops as soon as both ends have been seen, and gives up after 90 s of game time.
  while (game().time().time() < 90 && !(fromLeft && fromRight)) {
    game().frame();
    for (auto& o : scene().objects()) {
      auto* v = o->getComponent<FlyingVehiclesMovement>();
      // A vehicle with no speed is not travelling, so its side says nothing yet about where it
      // came in.
      if (!v || o->isDestroying() || v->speed == 0) continue;
      EXPECT_EQ(o->tag(), "FlyingTransport");
      const float x = o->position().x;
      // Side 1 is expected beyond the right edge and side -1 beyond the left, so a vehicle seen
      // only in mid-screen proves nothing and is not counted.
      if (v->side == 1 && x > 14) fromRight = true;
      if (v->side == -1 && x < -14) fromLeft = true;
    }
  }
  EXPECT_FALSE(state::VehicleSpawner::transportShift);
  EXPECT_TRUE(fromLeft);
  EXPECT_TRUE(fromRight);
}

TEST_F(ChallengesTest, OneFlyingSlotInSixIsARobotBomberThatPaysThirty) {
  state::Character::lives = 1000000;
  Scenario_11& s = load(0);
  game().frame();
  // Open the flying slot every frame until the draw brings a bomber.
  RobotBomberController* bomber = nullptr;
  // With one chance in six per slot, 600 slots without a bomber are practically impossible, so the
  // limit only keeps a broken draw from looping forever.
  for (int i = 0; i < 600 && !bomber; ++i) {
    s.flyingRobotTimer = 1000;
    game().frame();
    for (auto& o : scene().objects())
      if (auto* b = o->getComponent<RobotBomberController>()) bomber = b;
  }
  ASSERT_NE(bomber, nullptr);
  EXPECT_EQ(bomber->level, 11);
  EXPECT_NEAR(bomber->object().position().y, 8, 0.5f) << "it drops in from above";
  // Read just before the kill, so that the difference of 30 belongs to the bomber alone.
  int before = state::Scenario_11::currentScores;
  bomber->lives = 0;
  game().frame();
  EXPECT_EQ(state::Scenario_11::currentScores, before + 30);
}

}  // namespace
}  // namespace eg::test
