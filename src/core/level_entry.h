#pragma once
// The values a level sets before it loads, given by the level itself: each folder adds the
// entries of its scenes when it registers its behaviours, and the level map calls them by the
// scene's name. A scene's entry may come in parts, each from the folder that owns what it sets.
#include <string_view>

namespace eg {

class Game;

using LevelEntry = void (*)(Game&);

// Adding the same part again (every new Game registers anew) changes nothing.
void addLevelEntry(const char* scene, LevelEntry entry);
// Runs every part of scene's entry in the order added; nothing for a scene without one.
void enterLevel(Game& game, std::string_view scene);

// The level flow's part of every level: no win load pending, playing, time scale 1, hero awake.
void levelFlowEntry(Game& game);
// Ground levels: the flow, the ground controls restored, the hero at full lives and bullets.
void groundEntry(Game& game);
// A scene without the level flow (the intro): only a pending win load is dropped.
void storyEntry(Game& game);

}  // namespace eg
