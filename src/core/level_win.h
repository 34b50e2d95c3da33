#pragma once
// The level-complete check of the ground levels, reachable from every level script.
#include <cstdint>

namespace eg {

class GameObject;
class Text;

// Call it every frame once the level's target is beaten, passing the previous result as
// permission; the first true is the win. It succeeds when fewer than count objects tagged
// "Enemy" are left, the hero lives and no game over waits; then it shows winText and the exit
// arrow and stops the level flow. The scene is reached through whichever of arrow, character and
// winText is given.
bool Win(GameObject* arrow, GameObject* character, uint8_t count, Text* winText, bool permission);

}  // namespace eg
