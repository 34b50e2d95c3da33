// The values each map entry sets before its scene loads, and the loader it hands the scene to.
#include "bosses/state/scenario_10.h"
#include "bosses/state/scenario_4.h"
#include "bosses/state/scenario_5.h"
#include "bosses/state/scenario_9.h"
#include "bosses/state/ufo_alien_controller.h"
#include "city/state/scenario_8.h"
#include "city/state/vehicle_spawner.h"
#include "core/class_wide.h"
#include "ground/state/scenario_1.h"
#include "ground/state/scenario_2.h"
#include "menu_fixture.h"

#include <functional>
#include <ostream>

#include "core/character.h"
#include "core/level_pause.h"
#include "core/scene_loader.h"
#include "ground/scenario_1.h"
#include "menus/buttons.h"
#include "platform/base/log.h"
#include "space/state/scenario_6.h"
#include "space/state/scenario_7.h"
#include "space/state/space_ship_controller.h"

namespace eg::test {
namespace {

// The group of shared values an entry writes. Ground gives the hero 100 lives and 100 bullets;
// Space gives the ship 100 lives and 200 bullets and clears its two flags. Both also start play at
// normal speed and wake the hero, while None, used by the intro, leaves all of this alone.
enum class Set { None, Ground, Space };

// One row of the table: the button to tap, the scene it must lead to and what it must write on the
// way.
struct EntryCase {
  const char* button;
  const char* scene;
  Set common;
  std::function<void()> further;   // asserts the entry's own values
};
// GoogleTest finds this by the argument's type, so it has to stay in the namespace of EntryCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.button << " opens " << c.scene; }

// Every value an entry may write, spoiled first so each write shows.
void spoil(Game& game) {
  state::LevelPause::winLoading = true;
  state::LevelPause::isPlaying = false;
  // A quarter speed is neither stopped nor normal, so an untouched clock can be told from one that
  // was set.
  game.time().setTimeScale(0.25f);
  // The hero's and the ship's numbers all differ, 3 and 4 against 5 and 6, so a value written to
  // the wrong one of them shows.
  state::Character::lives = 3;
  state::Character::bullets = 4;
  state::Character::isSleep = true;
  state::SpaceShipController::lives = 5;
  state::SpaceShipController::bullets = 6;
  state::SpaceShipController::fireShip = true;
  state::SpaceShipController::isGameStart = true;
  state::Scenario_1::lives = 1;
  state::Scenario_2::lives = 1;
  // Levels begin at stage 0 or 1, so 9 can't pass for either.
  state::Scenario_2::stage = 9;
  state::VehicleSpawner::transportShift = false;
  state::UFOAlienController::livesUFO = 1;
  state::Scenario_4::lives = 1;
  state::Scenario_4::stage = 9;
  state::Scenario_5::lives = 1;
  state::Scenario_5::stage = 9;
  state::Scenario_5::isTakeOff = true;
  state::Scenario_6::lives = 1;
  state::Scenario_6::stage = 9;
  state::Scenario_7::lives = 1;
  state::Scenario_8::lives = 1;
  state::Scenario_8::stage = 9;
  state::Scenario_8::isLanded = true;
  state::Scenario_9::stage = 9;
  state::Scenario_10::lives = 1;
  state::Scenario_10::stage = 9;
}

// One row for each entry of the map. The scenario values are checked here because they differ from
// level to level; the common ones are worked out from the row's Set in the test itself. A new
// entry needs a row here and its values in spoil().
const EntryCase kCases[] = {
    {"One Button", "Intro", Set::None, [] { EXPECT_EQ(state::Character::lives, 3); }},
    {"Two Button", "Level_1", Set::Ground, [] { EXPECT_EQ(state::Scenario_1::lives, 100); }},
    {"Three Button", "Level_2", Set::Ground, [] {
       EXPECT_EQ(state::Scenario_2::lives, 100);
       EXPECT_EQ(state::Scenario_2::stage, 1);
       EXPECT_FALSE(state::VehicleSpawner::transportShift);
     }},
    {"Four Button", "Level_3", Set::Ground, [] { EXPECT_EQ(state::UFOAlienController::livesUFO, 100); }},
    {"Five Button", "Level_4", Set::Ground, [] {
       EXPECT_EQ(state::Scenario_4::lives, 100);
       EXPECT_EQ(state::Scenario_4::stage, 1);
     }},
    {"Six Button", "Level_5", Set::Ground, [] {
       EXPECT_EQ(state::Scenario_5::lives, 100);
       EXPECT_EQ(state::Scenario_5::stage, 0);
       EXPECT_FALSE(state::Scenario_5::isTakeOff);
     }},
    {"Seven Button", "Level_6", Set::Space, [] {
       EXPECT_EQ(state::Scenario_6::lives, 120);
       EXPECT_EQ(state::Scenario_6::stage, 1);
     }},
    {"Eight Button", "Level_7", Set::Space, [] { EXPECT_EQ(state::Scenario_7::lives, 100); }},
    {"Nine Button", "Level_8", Set::Ground, [] {
       EXPECT_EQ(state::Scenario_8::lives, 300);
       EXPECT_EQ(state::Scenario_8::stage, 0);
       EXPECT_FALSE(state::Scenario_8::isLanded);
       // Level 8 turns the shift on where level 2 wants it off, so each has to write it and can't
       // rely on what the last level left.
       EXPECT_TRUE(state::VehicleSpawner::transportShift);
     }},
    {"Ten Button", "Level_9", Set::Ground, [] { EXPECT_EQ(state::Scenario_9::stage, 0); }},
    {"Final Button", "Final", Set::Ground, [] {
       EXPECT_EQ(state::Scenario_10::lives, 100);
       EXPECT_EQ(state::Scenario_10::stage, 0);
     }},
    {"Challenges Button", "Challenges", Set::Ground, [] { EXPECT_EQ(state::Scenario_1::lives, 1); }},
};

// The fixture serves both the table and a plain test. GetParam() may be called only from the
// TEST_P, as the plain test has no parameter.
class LevelEntry : public MenuGame, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(LevelEntry, SetsItsValuesAndLoadsItsScene) {
  const EntryCase& c = GetParam();
  prefs().setString("GameLanguage", "English");
  // Enough progress to have every entry of the map unlocked.
  prefs().setInt("Progress", 12);
  open("Menu");
  tap("Play Button");
  // The values are spoiled after the menu and the map are open, so what is read below can only
  // come from the entry's own tap. The log capture likewise has to be in place before that tap.
  spoil(game());
  LogCapture log;
  tap(c.button);

  // Cleared by every entry, the intro included, so it is checked outside the common set.
  EXPECT_FALSE(state::LevelPause::winLoading);
  const bool flow = c.common != Set::None;
  EXPECT_EQ(state::LevelPause::isPlaying, flow);
  // For the intro the spoiled 0.25 must still be there, as must the sleep flag checked next.
  EXPECT_FLOAT_EQ(game().time().timeScale(), flow ? 1.0f : 0.25f);
  EXPECT_EQ(state::Character::isSleep, !flow);
  EXPECT_EQ(state::Character::lives, c.common == Set::Ground ? 100 : 3);
  EXPECT_EQ(state::Character::bullets, c.common == Set::Ground ? 100 : 4);
  const bool space = c.common == Set::Space;
  EXPECT_EQ(state::SpaceShipController::lives, space ? 100 : 5);
  EXPECT_EQ(state::SpaceShipController::bullets, space ? 200 : 6);
  // Spoiled to true and cleared only by a space entry, so after a ground level both flags are
  // still true.
  EXPECT_EQ(state::SpaceShipController::fireShip, !space);
  EXPECT_EQ(state::SpaceShipController::isGameStart, !space);
  c.further();

  GameObject* loader = scene().findIncludingInactive("Loader");
  // What is expected depends on the assets: an entry whose scene exists must leave a loader
  // carrying its name, and one without a scene must leave none.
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
                           // GoogleTest allows no spaces in a test name, so "One Button" becomes
                           // OneButton. The names must also stay unique within the suite.
                           std::erase(n, ' ');
                           return n;
                         });

// The table test stops at the loader's scene name; this one follows a load through to the end. No
// progress is stored, as the intro is open from the start.
TEST_F(LevelEntry, TheIntroEntryLoadsTheIntro) {
  prefs().setString("GameLanguage", "English");
  open("Menu");
  tap("Play Button");
  tap("One Button");
  EXPECT_TRUE(runUntilScene("Intro"));
}

}  // namespace
}  // namespace eg::test
