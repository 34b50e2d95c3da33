// Every test binary runs without a display or a sound card, whoever starts it, and knows the
// game's behaviours.
#include <cstdlib>

#include "game_registry.h"

namespace {
const bool kHeadless = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eg::useGameBehaviours();
  return true;
}();
}  // namespace
