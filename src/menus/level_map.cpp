/*
 * A fixed table ties each map button to its scene, its unlock threshold and a function that
 * prepares the class-wide state. findMapEntry looks a button up by name; the entry's enter
 * function is meant to run before the scene is loaded.
 */
#include "menus/level_map.h"

#include <iterator>

#include "core/class_wide.h"
#include "core/level_pause.h"
#include "menus/level_entry.h"

namespace eg {

namespace {

// Level_n needs "Progress" n + 1: Level_1 needs 2, the value the end of the intro stores, and
// Level_9 needs 10. The lambdas must capture nothing, or they would not convert to the plain
// function pointer in MapEntry.
const MapEntry kEntries[] = {
    {"One Button", -1, "Intro", [](Game&) { state::LevelPause::winLoading = false; }},
    {"Two Button", 2, "Level_1", [](Game& g) { groundEntry(g); state::Scenario_1::lives = 100; }},
    {"Three Button", 3, "Level_2",
     [](Game& g) {
       groundEntry(g);
       state::Scenario_2::lives = 100;
       state::Scenario_2::stage = 1;
       // Set to false here and to true for Level_8; the other entries leave it as it was.
       state::VehicleSpawner::transportShift = false;
     }},
    {"Four Button", 4, "Level_3", [](Game& g) { groundEntry(g); state::UFOAlienController::livesUFO = 100; }},
    {"Five Button", 5, "Level_4",
     [](Game& g) {
       groundEntry(g);
       state::Scenario_4::lives = 100;
       state::Scenario_4::stage = 1;
     }},
    {"Six Button", 6, "Level_5",
     [](Game& g) {
       groundEntry(g);
       state::Scenario_5::lives = 100;
       // The first stage is not the same everywhere: this scenario starts at 0, while those of
       // Level_2, Level_4 and Level_6 start at 1.
       state::Scenario_5::stage = 0;
       state::Scenario_5::isTakeOff = false;
     }},
    {"Seven Button", 7, "Level_6",
     [](Game& g) {
       spaceEntry(g);
       state::Scenario_6::lives = 120;
       state::Scenario_6::stage = 1;
     }},
    {"Eight Button", 8, "Level_7", [](Game& g) { spaceEntry(g); state::Scenario_7::lives = 100; }},
    {"Nine Button", 9, "Level_8",
     [](Game& g) {
       groundEntry(g);
       state::Scenario_8::lives = 300;
       state::Scenario_8::stage = 0;
       state::Scenario_8::isLanded = false;
       state::VehicleSpawner::transportShift = true;
     }},
    {"Ten Button", 10, "Level_9", [](Game& g) { groundEntry(g); state::Scenario_9::stage = 0; }},
    {"Final Button", 11, "Final",
     [](Game& g) {
       groundEntry(g);
       state::Scenario_10::lives = 100;
       state::Scenario_10::stage = 0;
     }},
    {"Challenges Button", -1, "Challenges", [](Game& g) { groundEntry(g); }},
};

}  // namespace

const MapEntry* findMapEntry(std::string_view buttonName) {
  // The whole name must match, case included. The pointer returned is into the static table, so it
  // stays valid for the whole run.
  for (const auto& e : kEntries)
    if (buttonName == e.button) return &e;
  return nullptr;
}

}  // namespace eg
