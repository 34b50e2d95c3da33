// Level 1 as a whole: its start window, the two landings, the hunting UFO and its light, the
// health bar, and complete runs by the autopilot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "core/character.h"
#include "core/level_pause.h"
#include "core/scene_loader.h"
#include "app/autopilot/autopilot.h"
#include "ground/enemy_ground.h"
#include "ground/ground_fixture.h"
#include "ground/kill_ufo.h"
#include "ground/scenario_1.h"
#include "ground/state/scenario_1.h"
#include "ground/ufo_thief.h"
#include "menus/ad_buttons.h"
#include "menus/next_button.h"
#include "menus/ok_button.h"
#include "menus/state/ad_buttons.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg::test {
namespace {

// Plays Level 1 through its real scene: the start window, two landings, the hunting UFO, and whole
// runs steered by the autopilot. load() starts the game and keeps the scenario script, whose
// stage, timer and spawned objects the tests watch. Windows stop game time, so each must be closed
// through its button before the clock can advance. Hero lives and the enemy force are shared state
// outside the scene, and tests write them directly to force or prevent an ending.
class Level1Test : public GroundTest {
 protected:
  Scenario_1& load(uint64_t seed = 1) {
    start(seed);
    // Stored before the scene loads, so the level starts with this progress. Winning raises it
    // from 2 to 3, as the autopilot test checks.
    game().prefs().setInt("Progress", 2);
    EXPECT_TRUE(game().loadScene("Level_1"));
    script = scene().find("Scenario")->getComponent<Scenario_1>();
    return *script;
  }
  // What a tap on a window button does, without the pointer.
  template <class B>
  void tapButton(const char* path) {
    GameObject* o = scene().findPath(path);
    // A failed assertion leaves only this helper; the calling test carries on with the window
    // still open.
    ASSERT_NE(o, nullptr) << path;
    o->getComponent<B>()->onPress();
    o->getComponent<B>()->onTap();
    o->getComponent<B>()->onRelease();
  }
  void closeStartWindow() {
    // One frame lets the window come up before its button is looked for.
    game().frame();
    tapButton<OkButton>("Start Window/Ok Button");
  }
  void closeGuide1() {
    game().frame();
    tapButton<NextButton>("Guide 1/Page 1/Next Button");
    // The second page's button is looked up only after a frame has followed the tap on Next.
    game().frame();
    tapButton<OkButton>("Guide 1/Page 2/Ok Button");
  }
  std::vector<EnemyGround*> soldiers() {
    std::vector<EnemyGround*> out;
    // Other enemies carry the same tag, so the component decides what counts as a soldier.
    for (auto* o : scene().findAllWithTag("Enemy"))
      if (auto* e = o->getComponent<EnemyGround>()) out.push_back(e);
    return out;
  }
  Scenario_1* script = nullptr;
};

TEST_F(Level1Test, OpensOnItsStartWindowWithTimeFrozenUntilOk) {
  load();
  game().frames(3);
  EXPECT_NE(scene().find("Start Window"), nullptr);
  EXPECT_EQ(game().time().timeScale(), 0);
  float timer = script->timer;   // the first frame still ran at the old time scale
  game().frames(120);
  EXPECT_FLOAT_EQ(script->timer, timer);
  tapButton<OkButton>("Start Window/Ok Button");
  EXPECT_EQ(scene().find("Start Window"), nullptr);
  EXPECT_EQ(game().time().timeScale(), 1);
  auto* bar = scene().findPath("Scenario Canvas/Health Bar")->getComponent<Slider>();
  game().frame();
  EXPECT_FLOAT_EQ(bar->value, 100);
}

TEST_F(Level1Test, LandingsComeOnTimeAndOnlyTheFirstShowsItsGuide) {
  state::Character::lives = 1000000;   // the stages, not the fight
  load();
  closeStartWindow();
  // The two stops at 4.9 and 5.05 s bracket the arrival, so a bus that is early fails as well as
  // one that is late.
  runClockTo(4.9);
  EXPECT_EQ(script->spawned_1, nullptr);
  runClockTo(5.05);
  ASSERT_NE(script->spawned_1, nullptr) << "the first bus comes after 5 s";
  GameObject* bus = script->spawned_1.get();
  EXPECT_GT(bus->position().y, 6.5f) << "it starts high above the street";
  EXPECT_TRUE(bus->getComponent<SpriteRenderer>()->flipX);
  EXPECT_TRUE(bus->child("AlienArmy")->getComponent<SpriteRenderer>()->flipX);

  ASSERT_TRUE(runUntil([&] { return script->stage == 2; }));
  EXPECT_LE(bus->position().y, -1.8f);
  EXPECT_FALSE(bus->child("AlienArmy")->activeSelf());
  EXPECT_NE(scene().find("Guide 1"), nullptr);
  EXPECT_EQ(game().time().timeScale(), 0) << "the first guide freezes time";
  auto first = soldiers();
  ASSERT_EQ(first.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(first[i]->deathMode, 2);
    EXPECT_TRUE(first[i]->onRoof);
    // The five stand one unit apart, at -9, -8, -7, -6 and -5, and are expected in that order from
    // the tag search.
    EXPECT_NEAR(first[i]->object().position().x, -9 + float(i), 1e-3f);
  }
  closeGuide1();
  EXPECT_EQ(game().time().timeScale(), 1);

  // Each soldier killed takes 5 from the force, which the health bar shows.
  auto* bar = scene().findPath("Scenario Canvas/Health Bar")->getComponent<Slider>();
  // Writing lives kills the soldier without bullets. One death takes the force from 100 to 95, and
  // the bar must show the same number.
  first[0]->lives = 0;
  game().frames(2);
  EXPECT_EQ(state::Scenario_1::lives, 95);
  EXPECT_FLOAT_EQ(bar->value, 95);

  double landed = game().time().time();
  ASSERT_TRUE(runUntil([&] { return script->stage == 3; }));
  EXPECT_GT(game().time().time() - landed, 5.0);
  // The upper limit is 5 s of waiting, 4.2 / 3 = 1.4 s of descent and 0.2 s of slack, 6.6 s in
  // all.
  EXPECT_LT(game().time().time() - landed, 5.0 + 4.2 / 3 + 0.2) << "5 s, then the descent to the roof";
  EXPECT_EQ(game().time().timeScale(), 1) << "no guide at the second landing";
  int onRoof = 0;
  // Soldiers of the first landing may still be alive on the street, so height separates the second
  // group from them.
  for (auto* e : soldiers())
    if (e->object().position().y > 2) ++onRoof;
  EXPECT_EQ(onRoof, 5);
  EXPECT_NEAR(script->spawned_2->position().x, 6, 1e-3f);
}

TEST_F(Level1Test, TheHuntingUfoComesAndBlinksItsLightOverTheHero) {
  state::Character::lives = 1000000;
  load();
  closeStartWindow();
  ASSERT_TRUE(runUntil([&] { return script->stage == 2; }));
  closeGuide1();
  ASSERT_TRUE(runUntil([&] { return script->stage == 3; }));
  for (auto* e : soldiers()) e->isOn = false;   // keep the street quiet
  double landed = game().time().time();
  // Times are measured from the second landing, since the moment it happens depends on the earlier
  // stages.
  runClockTo(landed + 9.9);
  EXPECT_EQ(script->spawned_3, nullptr);
  runClockTo(landed + 10.05);
  GameObject* ufo = script->spawned_3.get();
  ASSERT_NE(ufo, nullptr);
  // The UFO object carries both components. For this level the thief behaviour is off, and KillUFO
  // takes the hits.
  EXPECT_FALSE(ufo->getComponent<UFOThief>()->enabled);
  EXPECT_EQ(ufo->getComponent<KillUFO>()->levelNumber, 1);
  ASSERT_NE(script->lightUFO, nullptr);

  runClockTo(landed + 12.1);
  EXPECT_NE(scene().find("Guide 2"), nullptr) << "2 s after the UFO";
  EXPECT_EQ(game().time().timeScale(), 0);
  tapButton<OkButton>("Guide 2/Ok Button");

  // It descends to y 2, then follows the hero; once over him its light blinks.
  ASSERT_TRUE(runUntil([&] { return ufo->position().y <= 2; }));
  ASSERT_TRUE(runUntil([&] { return script->lightUFO->activeSelf(); }, 60 * 30));
  std::vector<int> runs;   // frames of each on and off stretch
  bool state = true;
  int len = 0;
  for (int i = 0; i < 60 * 6; ++i) {
    game().frame();
    bool now = script->lightUFO->activeSelf();
    if (now == state) { ++len; continue; }
    // The frame that shows a change already belongs to the new stretch, while len restarts at 0,
    // so 1 is added when the stretch is stored. A light lit for 45 frames is counted as 44 repeats
    // + 1.
    runs.push_back(len + 1);
    state = now;
    len = 0;
  }
  ASSERT_GE(runs.size(), 4u);
  // At 60 frames a second, 0.75 s is 45 frames. Six seconds hold about eight stretches, and the
  // last one stored is left out.
  for (size_t i = 0; i + 1 < runs.size(); ++i) EXPECT_NEAR(runs[i], 45, 2) << "0.75 s per stretch";

  // Shot down: the light goes off and the UFO flies up.
  int lives = state::Scenario_1::lives;
  GameObject& b = scene().createObject("Bullet");
  b.setTag("PlayerBulletRound");
  ufo->getComponent<KillUFO>()->onOverlapBegin(b);
  // The hit is taken from the level's shared force, the same number that soldier deaths reduce, so
  // the round costs it 20.
  EXPECT_EQ(state::Scenario_1::lives, lives - 20);
  state::Scenario_1::lives = 0;
  float y = ufo->position().y;
  runFor(1);
  EXPECT_FALSE(script->lightUFO->activeSelf());
  EXPECT_GT(ufo->position().y, y + 4);
}

TEST_F(Level1Test, WithTheHeroDeadTheScriptAndTheBarStop) {
  load();
  closeStartWindow();
  runFor(1);
  state::Character::lives = 0;
  float timer = script->timer;
  // A live bar would drop to 40. It stays at 100, so the bar stops along with the script's timer.
  state::Scenario_1::lives = 40;
  game().frames(60);
  EXPECT_FLOAT_EQ(script->timer, timer);
  EXPECT_FLOAT_EQ(scene().findPath("Scenario Canvas/Health Bar")->getComponent<Slider>()->value, 100);
}

TEST_F(Level1Test, AutopilotWinsFromProgressTwoOverSeveralSeeds) {
  int wins = 0;
  const int kSeeds = 8;
  for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
    resetSharedState();
    load(seed);
    installAutopilot(game());
    bool winSeen = false;
    double winAt = 0;
    int coins = 0, creditsBefore = game().prefs().getInt("Credits");
    bool menu = false, ad = false;
    for (int f = 0; f < 60 * 180 && !menu && !ad; ++f) {
      game().frame();
      // Leaving the level ends the loop before script is read again, because that pointer belongs
      // to the scene just left.
      if (scene().name() != "Level_1") { menu = scene().name() == "Menu"; break; }
      if (!winSeen && script->isWin) {
        winSeen = true;
        winAt = game().time().time();
        EXPECT_EQ(game().prefs().getInt("Progress"), 3) << "seed " << seed;
      }
      // The last value seen is kept, so the count is still known when the hero is no longer in the
      // scene.
      if (GameObject* p = scene().find("Player")) coins = p->getComponent<Character>()->count;
      if (scene().find("Ad Window")) ad = true;
      // A loader bound for the menu counts as the menu exit even before the scene has changed.
      for (auto* o : scene().findAllWithTag("Untagged"))
        if (auto* l = o->getComponent<SceneLoader>(); l && l->sceneName == "Menu") menu = true;
      if (state::Character::lives <= 0) break;
    }
    std::printf("[ seed %llu ] %s in %.1f s of game time, %d coins, %s\n", (unsigned long long)seed,
                winSeen ? "won" : "lost", winAt, coins, ad ? "advertising window" : menu ? "menu" : "no exit");
    if (!winSeen) continue;
    ++wins;
    EXPECT_TRUE(menu || ad) << "seed " << seed;
    // With 3 coins the window opens, holds the count and freezes time. With 2 the hero goes to the
    // menu and Credits grows by 2.
    if (coins >= 3) {
      EXPECT_TRUE(ad) << "seed " << seed;
      EXPECT_EQ(state::AdButtons::count, coins);
      EXPECT_EQ(game().time().timeScale(), 0);
    } else {
      EXPECT_TRUE(menu) << "seed " << seed;
      EXPECT_EQ(game().prefs().getInt("Credits"), creditsBefore + coins);
    }
    TearDown();
  }
  // One lost run in eight is tolerated, so at least seven seeds must win.
  EXPECT_GE(wins, kSeeds - 1);
}

}  // namespace
}  // namespace eg::test
