/*
 * Halves positive damage while assist is on and returns any other amount unchanged.
 */
#include "core/assist.h"

#include <cmath>

#include "core/player_prefs.h"

namespace eg {

bool assistOn(Game& game) { return prefOn(game, key::Assist); }

int assistedDamage(Game& game, int amount, float& carry) {
  if (amount <= 0 || !assistOn(game)) return amount;
  // Hits of 1 and 1: the carry reaches 0.5 and takes 0, then reaches 1, takes 1 and falls back to
  // 0.
  carry += float(amount) * 0.5f;
  const int taken = int(std::floor(carry));
  carry -= float(taken);
  return taken;
}

int assistedDamage(Game& game, int amount) {
  if (amount <= 0 || !assistOn(game)) return amount;
  return (amount + 1) / 2;
}

}  // namespace eg
