#pragma once
// "Reduce flashing" (the player's ReduceFlashing setting): the red damage vignette at a third of
// its strength, no screen shake, and blinking or flickering lights at most 3 changes a second.
#include "platform/base/math.h"

namespace eg {

class Game;

bool reduceFlashing(Game& game);
// The vignette's colour at the moment of a hit.
Color damageFlash(Game& game);
// The shortest time a blinking light may hold one state, in seconds: `wanted` unless the
// setting asks for calm lights.
float calmInterval(Game& game, float wanted);
inline constexpr float kCalmChangesPerSecond = 3;

}  // namespace eg
