// Level 8 as a whole: the long opening of the first visit and the short one of later visits, the
// two waves, the win and the saved progress, leaving half-way through the opening, and complete
// runs by the autopilot after both openings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "app/autopilot/autopilot.h"
#include "city/arrival.h"
#include "city/city_fixture.h"
#include "city/fighting_platform_controller.h"
#include "city/police_car_chase.h"
#include "city/police_car_controller.h"
#include "city/scenario_8.h"
#include "city/state/scenario_8.h"
#include "city/state/vehicle_spawner.h"
#include "core/character.h"
#include "core/class_wide.h"
#include "core/item_movement.h"
#include "core/scene_loader.h"
#include "menus/level_map.h"
#include "menus/state/ad_buttons.h"
#include "menus/state/page_of_menu_selection.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"

namespace eg::test {
namespace {

class Level8Test : public CityTest {
 protected:
  // Enters the level as its map button does, from a store at the given progress.
  Scenario_8& load(uint64_t seed = 1, int progress = 9) {
    start(seed);
    game().prefs().setInt("Progress", progress);
    enter();
    return *script;
  }
  void enter() {
    findMapEntry("Nine Button")->enter(game());
    EXPECT_TRUE(game().loadScene("Level_8"));
    script = scene().find("Scenario")->getComponent<Scenario_8>();
  }
  template <class T>
  std::vector<T*> all() {
    std::vector<T*> out;
    for (auto& o : scene().objects())
      if (!o->isDestroying())
        if (auto* c = o->getComponent<T>()) out.push_back(c);
    return out;
  }
  GameObject* hero() { return scene().find("Player"); }
  float heroX() { return hero()->position().x; }

  Scenario_8* script = nullptr;
};

TEST_F(Level8Test, TheFirstVisitOpensOverTheScrollingCityWithAChaseAndALanding) {
  load();
  game().frame();
  EXPECT_FLOAT_EQ(script->nearObjects->position().x, -28);
  EXPECT_FLOAT_EQ(script->farObjects->position().x, -28);
  EXPECT_NEAR(hero()->position().y, 12, 0.1f);
  EXPECT_TRUE(state::Character::isSleep);
  EXPECT_FALSE(state::MultiTouch::touch);
  EXPECT_FALSE(state::PageOfMenuSelection::isNewSession_8);
  EXPECT_EQ(game().prefs().getInt("NewSession"), 0);
  EXPECT_TRUE(state::VehicleSpawner::transportShift);
  // The skyline is filled at x = -10, -8, ..., 8 with gaps.
  auto towers = all<ItemMovement>();
  EXPECT_GE(towers.size(), 3u);
  for (auto* t : towers) {
    float x = t->object().position().x;
    if (x < script->left - 3) continue;   // the first of the routine's, off the left edge
    EXPECT_NEAR(std::fmod(x + 10 + 100, 2.0f), 0, 0.2f) << x;
    EXPECT_FLOAT_EQ(t->right, script->right);
  }

  // From 3 s the police car on the ship's tail.
  runClockTo(2.9);
  EXPECT_TRUE(all<PoliceCarChase>().empty());
  runClockTo(3.1);
  auto chase = all<PoliceCarChase>();
  ASSERT_EQ(chase.size(), 1u);
  EXPECT_NEAR(chase[0]->object().position().x, script->spaceShip->position().x + 4, 0.01f);
  EXPECT_GT(chase[0]->object().position().y, script->up);
  EXPECT_EQ(chase[0]->spaceShip.get(), script->spaceShip);

  // Buildings come until 10 s, the layers slide in, and once the far one is in place the ship lands.
  runClockTo(10.5);
  size_t towersAt10 = all<ItemMovement>().size();
  runClockTo(11.5);
  EXPECT_LE(all<ItemMovement>().size(), towersAt10 + 3) << "only stones still come";
  ASSERT_TRUE(runUntil([&] { return script->shipStart; }, 60 * 12));
  EXPECT_GT(script->farObjects->position().x, 0);
  EXPECT_LT(script->farObjects->position().x, 0.1f);
  EXPECT_GE(script->nearObjects->position().x, -0.5f) << "the near layer is a moment behind";
  EXPECT_TRUE(script->spaceShip->getComponent<Arrival>()->landing);
  EXPECT_FALSE(state::VehicleSpawner::transportShift);
  EXPECT_TRUE(chase[0]->forward);

  // The door opens, the hero steps out at the gondola and walks right for 0.7 s.
  ASSERT_TRUE(runUntil([&] { return state::Scenario_8::stage == 1; }, 60 * 15));
  EXPECT_TRUE(state::Scenario_8::isLanded);
  Arrival& arrival = *script->spaceShip->getComponent<Arrival>();
  EXPECT_LT(script->spaceShip->position().y, 1.71f);
  EXPECT_LT(script->spaceShip->position().x, Arrival::kGearsFromX);
  EXPECT_LE(arrival.gear.gondola->localPosition().y, -3.99f);
  EXPECT_LE(arrival.gear.support->localPosition().y, -3.59f);
  EXPECT_GE(arrival.gear.doorAngle(), 5);
  EXPECT_LE(arrival.gear.doorAngle(), 243);
  EXPECT_NEAR(heroX(), arrival.gear.gondola->position().x + 1, 0.01f);
  EXPECT_FALSE(script->driver->activeSelf());
  EXPECT_EQ(script->booth->order, script->boothBehindHero);
  float stepOut = heroX();
  ASSERT_TRUE(runUntil([&] { return state::Scenario_8::stage == 2; }, 60));
  // He lands from the gondola's height first, then walks right at 3 units a second.
  EXPECT_GT(heroX() - stepOut, 0.9f);
  EXPECT_LT(heroX() - stepOut, 3 * 0.7f + 0.1f);
  EXPECT_TRUE(state::MultiTouch::touch);

  // The magnet comes down, takes the ship up and away; then the police car lands.
  ASSERT_TRUE(runUntil([&] { return state::Scenario_8::stage == 3; }, 60 * 5));
  EXPECT_FALSE(state::Character::isSleep);
  EXPECT_FALSE(script->spaceShip->getComponent<Rigidbody>()->isSimulated());
  ASSERT_TRUE(runUntil([&] { return state::Scenario_8::stage == 5; }, 60 * 6));
  EXPECT_EQ(script->spaceShip, nullptr);
  EXPECT_GE(script->magnet->position().y, 15);
  auto cars = all<PoliceCarController>();
  ASSERT_EQ(cars.size(), 1u);
  EXPECT_NEAR(cars[0]->object().position().x, script->left - 4, 0.1f);
  EXPECT_NEAR(cars[0]->object().position().y, 7, 0.1f);
}

// The flight is a film: the HUD and the ground controls wait until the hero has stepped out; the
// pause button stays, so the opening can be paused or left.
TEST_F(Level8Test, TheFlightHidesTheHudAndTheControlsUntilTheHeroStepsOut) {
  const char* const hidden[] = {"Level Canvas", "Scenario Canvas", "Control"};
  auto shown = [&](const char* name) {
    GameObject* o = scene().findIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return o && o->activeInHierarchy();
  };
  load();
  game().frame();
  for (const char* n : hidden) EXPECT_FALSE(shown(n)) << n << " at the start of the flight";
  EXPECT_TRUE(shown("Quit Button Round"));
  ASSERT_TRUE(runUntil([&] { return state::Scenario_8::stage == 1; }, 60 * 40));
  for (const char* n : hidden) EXPECT_FALSE(shown(n)) << n << " while the hero steps out";
  ASSERT_TRUE(runUntil([&] { return state::Scenario_8::stage == 2; }, 60));
  for (const char* n : hidden) EXPECT_TRUE(shown(n)) << n << " once the hero is out";
  EXPECT_TRUE(state::MultiTouch::touch);

  // A later visit starts with them.
  state::PageOfMenuSelection::isNewSession_8 = false;
  enter();
  game().frame();
  for (const char* n : hidden) EXPECT_TRUE(shown(n)) << n << " on a later visit";
}

TEST_F(Level8Test, LaterVisitsSkipToTheFightAndThePlatformComesOnceBothSoldiersAreDown) {
  state::PageOfMenuSelection::isNewSession_8 = false;
  load();
  game().prefs().setInt("NewSession", 1);
  game().frame();
  EXPECT_EQ(script->nearObjects->position(), Vec3(0, 0, 0));
  EXPECT_EQ(script->farObjects->position(), Vec3(0, 0, 0));
  EXPECT_NEAR(heroX(), 3, 0.05f);
  EXPECT_EQ(script->spaceShip, nullptr);
  EXPECT_EQ(scene().find("Space Ship"), nullptr);
  EXPECT_FALSE(state::VehicleSpawner::transportShift);
  EXPECT_TRUE(state::MultiTouch::touch);
  EXPECT_EQ(script->booth->order, script->boothBehindHero);
  EXPECT_EQ(game().prefs().getInt("NewSession"), 1) << "only the long opening clears it";
  EXPECT_EQ(state::Scenario_8::stage, 5) << "the police car comes at once";
  EXPECT_EQ(all<PoliceCarController>().size(), 1u);
  EXPECT_TRUE(all<ItemMovement>().empty()) << "no skyline";

  // A payment that jumps past 290 still brings the platform, once.
  state::Scenario_8::lives = 285;
  game().frames(2);
  EXPECT_EQ(state::Scenario_8::stage, 6);
  state::Scenario_8::lives = 280;
  game().frames(2);
  auto platforms = all<FightingPlatformController>();
  ASSERT_EQ(platforms.size(), 1u);
  EXPECT_NEAR(platforms[0]->object().position().x, script->left - 5 + 5 * 3 / 60.0f, 0.1f);
  EXPECT_FLOAT_EQ(scene().findPath("Scenario Canvas/Health Bar")->getComponent<Slider>()->value, 280);
}

TEST_F(Level8Test, TheWinWaitsForTheLastEnemyThenSavesProgressAndSendsTheHeroOut) {
  state::PageOfMenuSelection::isNewSession_8 = false;
  load();
  ASSERT_TRUE(runUntil([&] { return scene().countWithTag("Enemy") > 0; }, 60 * 6));
  state::Scenario_8::lives = -6;   // the last hit may overshoot
  game().frame();
  EXPECT_EQ(state::Scenario_8::lives, 0);
  EXPECT_FLOAT_EQ(scene().findPath("Scenario Canvas/Health Bar")->getComponent<Slider>()->value, 0);
  EXPECT_FALSE(script->isWin) << "the police car's soldiers are still about";
  game().frames(30);
  EXPECT_FALSE(script->isWin);
  EXPECT_EQ(game().prefs().getInt("Progress"), 9);
  for (GameObject* e : scene().findAllWithTag("Enemy")) scene().destroy(*e);
  game().frames(2);
  EXPECT_TRUE(script->isWin);
  EXPECT_EQ(game().prefs().getInt("Progress"), 10);
  EXPECT_TRUE(hero()->getComponent<Character>()->isWin);
  EXPECT_TRUE(script->arrow->activeSelf());
  EXPECT_TRUE(script->winText->object().activeSelf());
  EXPECT_FALSE(state::LevelPause::isPlaying);
}

TEST_F(Level8Test, WinningAgainKeepsAHigherProgress) {
  state::PageOfMenuSelection::isNewSession_8 = false;
  load(1, 11);
  game().frames(2);
  for (GameObject* e : scene().findAllWithTag("Enemy")) scene().destroy(*e);
  state::Scenario_8::lives = 0;
  game().frames(3);
  ASSERT_TRUE(script->isWin);
  EXPECT_EQ(game().prefs().getInt("Progress"), 11);
}

TEST_F(Level8Test, ALostFightGoesBackToTheMapMenu) {
  state::PageOfMenuSelection::isNewSession_8 = false;
  load();
  ASSERT_TRUE(runUntil([&] { return scene().countWithTag("Enemy") > 0; }, 60 * 6));
  state::Character::lives = 0;
  bool menu = false;
  for (int i = 0; i < 60 * 5 && !menu; ++i) {
    game().frame();
    for (auto* l : all<SceneLoader>()) menu = menu || l->sceneName == "Menu";
    menu = menu || scene().name() == "Menu";
  }
  EXPECT_TRUE(menu);
  EXPECT_FALSE(script->isWin);
  EXPECT_EQ(game().prefs().getInt("Progress"), 9);
}

// Leaving during the opening (back to the menu) must not leave the touch controls dead and the
// hero running into the next ground level.
TEST_F(Level8Test, LeavingDuringTheOpeningLeavesTheNextGroundLevelItsControls) {
  load();
  ASSERT_TRUE(runUntil([&] { return state::Scenario_8::stage == 1; }, 60 * 40));
  game().frames(10);
  EXPECT_FALSE(state::MultiTouch::touch);
  EXPECT_EQ(state::Character::horizontalPlayer, 1);
  findMapEntry("Two Button")->enter(game());
  EXPECT_TRUE(state::MultiTouch::touch);
  EXPECT_EQ(state::Character::horizontalPlayer, 0);
}

// Complete runs: the long opening, then, in the same run, the short one, each won by the
// autopilot and left through the advertising window or straight to the menu.
class Level8Autopilot : public Level8Test, public ::testing::WithParamInterface<uint64_t> {
 protected:
  // Plays until the exit; false when the level was lost or never left.
  bool playToTheExit(const char* opening) {
    uint64_t seed = GetParam();
    bool winSeen = false, menu = false, ad = false;
    double winAt = 0, from = game().time().time();
    int coins = 0, credits = game().prefs().getInt("Credits");
    for (int f = 0; f < 60 * 150 && !menu && !ad; ++f) {
      game().frame();
      if (!winSeen && script->isWin) {
        winSeen = true;
        winAt = game().time().time() - from;
        EXPECT_EQ(game().prefs().getInt("Progress"), 10) << "seed " << seed;
      }
      if (GameObject* p = scene().find("Player")) coins = p->getComponent<Character>()->count;
      ad = scene().find("Ad Window") != nullptr;
      for (auto* l : all<SceneLoader>()) menu = menu || l->sceneName == "Menu";
      if (state::Character::lives <= 0) break;
    }
    std::printf("[ seed %llu, %s opening ] %s at %.1f s of game time, %d coins, %s\n",
                (unsigned long long)seed, opening, winSeen ? "won" : "lost", winAt, coins,
                ad ? "advertising window" : menu ? "menu" : "no exit");
    if (!winSeen) return false;
    EXPECT_TRUE(menu || ad);
    if (coins >= 3) {
      EXPECT_TRUE(ad);
      EXPECT_EQ(state::AdButtons::count, coins);
      EXPECT_EQ(game().time().timeScale(), 0);
    } else {
      EXPECT_TRUE(menu);
      EXPECT_EQ(game().prefs().getInt("Credits"), credits + coins);
    }
    return menu || ad;
  }
};

TEST_P(Level8Autopilot, WinsAfterTheLongOpeningAndAgainAfterTheShortOne) {
  load(GetParam());
  installAutopilot(game());
  ASSERT_TRUE(playToTheExit("long"));
  EXPECT_FALSE(state::PageOfMenuSelection::isNewSession_8);
  enter();
  ASSERT_TRUE(playToTheExit("short"));
  EXPECT_EQ(game().prefs().getInt("Progress"), 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level8Autopilot, ::testing::Range<uint64_t>(1, 11));

}  // namespace
}  // namespace eg::test
