/*
 * Derives the damage colour and the blink timing from the ReduceFlashing setting, read afresh on
 * each call.
 */
#include "core/reduce_flashing.h"

#include <algorithm>

#include "core/player_prefs.h"

namespace eg {

namespace {
constexpr float kVignetteAlpha = 0.3f;
}

bool reduceFlashing(Game& game) { return prefOn(game, key::ReduceFlashing); }

Color damageFlash(Game& game) { return {1, 0, 0, reduceFlashing(game) ? kVignetteAlpha / 3 : kVignetteAlpha}; }

float calmInterval(Game& game, float wanted) {
  // When calm, 0.1 s becomes 1/3 s, while 0.5 s stays.
  return reduceFlashing(game) ? std::max(wanted, 1.0f / kCalmChangesPerSecond) : wanted;
}

}  // namespace eg
