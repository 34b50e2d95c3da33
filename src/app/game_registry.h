#pragma once
// The game's behaviours, registered by folder; the app hands this to the engine.
#include "platform/scene/behaviour.h"
#include "platform/services/loop.h"

namespace eg {

void registerGameBehaviours(Registry& r);

// The game's names for the engine: the window's title and the per-user folder of saved data
// (on Linux ~/.local/share/Earthguard/Earthguard/).
inline GameConfig gameConfig() {
  GameConfig c;
  c.title = "Earthguard";
  c.organisation = "Earthguard";
  c.application = "Earthguard";
  return c;
}

// Makes every Game of this process know the game's behaviours.
inline void useGameBehaviours() { setBehaviourRegistration(&registerGameBehaviours); }

}  // namespace eg
