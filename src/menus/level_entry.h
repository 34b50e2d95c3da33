#pragma once
// The values a level-map button sets before it loads its level.

namespace eg {

class Game;

// Ground levels: level flow running, time scale 1, hero at full lives and bullets, awake.
void groundEntry(Game& game);
// Space levels: as the ground set for the flow, plus a fresh spaceship waiting for the start.
void spaceEntry(Game& game);

}  // namespace eg
