#pragma once
// The game's behaviours, registered by folder; the app hands this to the engine.
#include "platform/scene/behaviour.h"

namespace eg {

void registerGameBehaviours(Registry& r);

// Makes every Game of this process know the game's behaviours.
inline void useGameBehaviours() { setBehaviourRegistration(&registerGameBehaviours); }

}  // namespace eg
