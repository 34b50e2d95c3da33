/*
 * Looks up a map button by its object name in a fixed table and enters the level of the entry
 * found.
 */
#include "menus/level_map.h"

#include <iterator>

#include "core/level_entry.h"

namespace eg {

namespace {

const MapEntry kEntries[] = {
    {"One Button", -1, "Intro"},         {"Two Button", 2, "Level_1"},    {"Three Button", 3, "Level_2"},
    {"Four Button", 4, "Level_3"},       {"Five Button", 5, "Level_4"},   {"Six Button", 6, "Level_5"},
    {"Seven Button", 7, "Level_6"},      {"Eight Button", 8, "Level_7"},  {"Nine Button", 9, "Level_8"},
    {"Ten Button", 10, "Level_9"},       {"Final Button", 11, "Final"},   {"Challenges Button", -1, "Challenges"},
};

}  // namespace

void MapEntry::enter(Game& game) const { enterLevel(game, scene); }

// The name must match exactly, capitals included; the returned pointer stays valid for the whole
// run because the table is static.
const MapEntry* findMapEntry(std::string_view buttonName) {
  for (const auto& e : kEntries)
    if (buttonName == e.button) return &e;
  return nullptr;
}

}  // namespace eg
