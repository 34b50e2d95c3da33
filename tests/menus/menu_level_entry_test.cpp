// The values each map entry sets before its scene loads, and the loader it hands the scene to.
#include "menu_fixture.h"

#include <functional>

#include "bosses/scenario_10.h"
#include "bosses/scenario_4.h"
#include "bosses/scenario_5.h"
#include "bosses/scenario_9.h"
#include "bosses/ufo_alien_controller.h"
#include "city/scenario_8.h"
#include "city/vehicle_spawner.h"
#include "core/character.h"
#include "core/level_pause.h"
#include "core/scene_loader.h"
#include "ground/scenario_1.h"
#include "ground/scenario_2.h"
#include "menus/buttons.h"
#include "platform/log.h"
#include "space/scenario_6.h"
#include "space/scenario_7.h"
#include "space/space_ship_controller.h"

namespace eg::test {
namespace {

enum class Set { None, Ground, Space };

struct EntryCase {
  const char* button;
  const char* scene;
  Set common;
  std::function<void()> further;   // asserts the entry's own values
};

// Every value an entry may write, spoiled first so each write shows.
void spoil(Game& game) {
  LevelPause::winLoading = true;
  LevelPause::isPlaying = false;
  game.time().setTimeScale(0.25f);
  Character::lives = 3;
  Character::bullets = 4;
  Character::isSleep = true;
  SpaceShipController::lives = 5;
  SpaceShipController::bullets = 6;
  SpaceShipController::fireShip = true;
  SpaceShipController::isGameStart = true;
  Scenario_1::lives = 1;
  Scenario_2::lives = 1;
  Scenario_2::stage = 9;
  VehicleSpawner::transportShift = false;
  UFOAlienController::livesUFO = 1;
  Scenario_4::lives = 1;
  Scenario_4::stage = 9;
  Scenario_5::lives = 1;
  Scenario_5::stage = 9;
  Scenario_5::isTakeOff = true;
  Scenario_6::lives = 1;
  Scenario_6::stage = 9;
  Scenario_7::lives = 1;
  Scenario_8::lives = 1;
  Scenario_8::stage = 9;
  Scenario_8::isLanded = true;
  Scenario_9::stage = 9;
  Scenario_10::lives = 1;
  Scenario_10::stage = 9;
}

const EntryCase kCases[] = {
    {"One Button", "Intro", Set::None, [] { EXPECT_EQ(Character::lives, 3); }},
    {"Two Button", "Level_1", Set::Ground, [] { EXPECT_EQ(Scenario_1::lives, 100); }},
    {"Three Button", "Level_2", Set::Ground, [] {
       EXPECT_EQ(Scenario_2::lives, 100);
       EXPECT_EQ(Scenario_2::stage, 1);
       EXPECT_FALSE(VehicleSpawner::transportShift);
     }},
    {"Four Button", "Level_3", Set::Ground, [] { EXPECT_EQ(UFOAlienController::livesUFO, 100); }},
    {"Five Button", "Level_4", Set::Ground, [] {
       EXPECT_EQ(Scenario_4::lives, 100);
       EXPECT_EQ(Scenario_4::stage, 1);
     }},
    {"Six Button", "Level_5", Set::Ground, [] {
       EXPECT_EQ(Scenario_5::lives, 100);
       EXPECT_EQ(Scenario_5::stage, 0);
       EXPECT_FALSE(Scenario_5::isTakeOff);
     }},
    {"Seven Button", "Level_6", Set::Space, [] {
       EXPECT_EQ(Scenario_6::lives, 120);
       EXPECT_EQ(Scenario_6::stage, 1);
     }},
    {"Eight Button", "Level_7", Set::Space, [] { EXPECT_EQ(Scenario_7::lives, 100); }},
    {"Nine Button", "Level_8", Set::Ground, [] {
       EXPECT_EQ(Scenario_8::lives, 300);
       EXPECT_EQ(Scenario_8::stage, 0);
       EXPECT_FALSE(Scenario_8::isLanded);
       EXPECT_TRUE(VehicleSpawner::transportShift);
     }},
    {"Ten Button", "Level_9", Set::Ground, [] { EXPECT_EQ(Scenario_9::stage, 0); }},
    {"Final Button", "Final", Set::Ground, [] {
       EXPECT_EQ(Scenario_10::lives, 100);
       EXPECT_EQ(Scenario_10::stage, 0);
     }},
    {"Challenges Button", "Challenges", Set::Ground, [] { EXPECT_EQ(Scenario_1::lives, 1); }},
};

class LevelEntry : public MenuGame, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(LevelEntry, SetsItsValuesAndLoadsItsScene) {
  const EntryCase& c = GetParam();
  prefs().setString("GameLanguage", "English");
  prefs().setInt("Progress", 12);
  open("Menu");
  tap("Play Button");
  spoil(game());
  LogCapture log;
  tap(c.button);

  EXPECT_FALSE(LevelPause::winLoading);
  const bool flow = c.common != Set::None;
  EXPECT_EQ(LevelPause::isPlaying, flow);
  EXPECT_FLOAT_EQ(game().time().timeScale(), flow ? 1.0f : 0.25f);
  EXPECT_EQ(Character::isSleep, !flow);
  EXPECT_EQ(Character::lives, c.common == Set::Ground ? 100 : 3);
  EXPECT_EQ(Character::bullets, c.common == Set::Ground ? 100 : 4);
  const bool space = c.common == Set::Space;
  EXPECT_EQ(SpaceShipController::lives, space ? 100 : 5);
  EXPECT_EQ(SpaceShipController::bullets, space ? 200 : 6);
  EXPECT_EQ(SpaceShipController::fireShip, !space);
  EXPECT_EQ(SpaceShipController::isGameStart, !space);
  c.further();

  GameObject* loader = scene().findIncludingInactive("Loader");
  if (game().assets().sceneExists(c.scene)) {
    ASSERT_NE(loader, nullptr) << c.button;
    EXPECT_EQ(loader->getComponent<SceneLoader>()->sceneName, c.scene);
    EXPECT_FALSE(shown(c.button)) << "the map is hidden while the level loads";
  } else {
    // A level not built yet: said in the log, and the map stays usable.
    EXPECT_EQ(loader, nullptr);
    EXPECT_TRUE(log.contains(c.scene)) << c.scene;
    EXPECT_TRUE(shown(c.button));
  }
}

INSTANTIATE_TEST_SUITE_P(Map, LevelEntry, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string n = info.param.button;
                           std::erase(n, ' ');
                           return n;
                         });

TEST_F(LevelEntry, TheIntroEntryLoadsTheIntro) {
  prefs().setString("GameLanguage", "English");
  open("Menu");
  tap("Play Button");
  tap("One Button");
  EXPECT_TRUE(runUntilScene("Intro"));
}

}  // namespace
}  // namespace eg::test
