#pragma once
// What a player would see as broken in a laid-out screen: a visible button, text or HUD picture
// outside the safe area, the hero outside the picture, two buttons (or two texts) on top of each
// other, a button over a HUD picture, a text over an icon or half over a HUD picture, or no
// button at all.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace eg::test {

// One line per fault of the current frame's layout (the game must draw).
// The hero is looked for only while he plays: a fallen body may lie across an edge, and an
// opening shot may show his ship in part.
std::vector<std::string> layoutFaults(Game& game, bool heroInPlay = true);

// A phone or tablet screen, with its notch's safe area where it has one.
struct ScreenShape {
  const char* name;
  int w, h;
  std::optional<std::array<int, 4>> safe;
};
void PrintTo(const ScreenShape& shape, std::ostream* os);
// The shape's name with anything but letters and digits as '_', for a test's name.
std::string shapeTestName(const ::testing::TestParamInfo<ScreenShape>& info);
// A drawing game of that shape on a fresh store holding the language and the last "Progress"
// (every entry of the map open).
Game& startShaped(TestGame& t, const ScreenShape& shape, const char* language);

}  // namespace eg::test
