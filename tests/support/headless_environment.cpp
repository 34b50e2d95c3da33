// Every test binary runs without a display or a sound card, whoever starts it, and knows the
// game's behaviours.
#include <cstdlib>

#include "app/game_registry.h"
#include "support/target_dummy.h"

namespace {
const bool kHeadless = [] {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The game's behaviours and the test props.
  eg::setBehaviourRegistration([](eg::Registry& r) {
    eg::registerGameBehaviours(r);
    r.add<eg::TargetDummy>("TargetDummy");
  });
  return true;
}();
}  // namespace
