#pragma once
// What a player would see as broken in a laid-out screen: a visible button or text outside the
// safe area, two buttons (or two texts) on top of each other, a button over a HUD picture, a text
// over an icon, or no button at all.
#include <string>
#include <vector>

namespace eg {
class Game;
}

namespace eg::test {

// One line per fault of the current frame's layout (the game must draw).
std::vector<std::string> layoutFaults(Game& game);

}  // namespace eg::test
