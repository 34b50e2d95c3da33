#pragma once
// Assist mode (the player's "Assist" setting): the hero and the spaceship take half damage and
// their bullets never run out; the HUD marks it and the Challenges keep its best apart.
namespace eg {

class Game;

bool assistOn(Game& game);
// The damage taken from a hit of `amount`. With a carry, halves add up across hits, so two
// one-point hits cost one; without, a half rounds up.
int assistedDamage(Game& game, int amount, float& carry);
int assistedDamage(Game& game, int amount);

}  // namespace eg
