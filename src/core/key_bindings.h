#pragma once
// The actions a player can bind to a key and a pad button, and their storage under
// "KeyBindings": a JSON object by action id, each with its "keys" (the platform's key names) and
// its "pad" buttons, for example {"jump": {"keys": ["Space"], "pad": ["A"]}}. An action it does
// not name keeps its default; a value that cannot be read is reset whole, logged. The engine's
// input does the mapping, so the hero and the ship read their keys as before.
#include <array>
#include <string>

#include "platform/input/input.h"

namespace eg {

class Game;

struct GameAction {
  const char* id;        // in the stored JSON
  Key key;               // the engine key it drives
  const char* name;      // its name on the controls page: a string-table key
};

// In the order the controls page and the guide list them.
const std::array<GameAction, 8>& gameActions();
const GameAction* actionOf(Key k);
std::string actionName(Game& game, const GameAction& a);
const GameAction* findAction(const std::string& id);

// Puts the stored bindings (or the defaults) into the engine.
void applyKeyBindings(Game& game);
// Writes the engine's current bindings.
void saveKeyBindings(Game& game);
// Today's keys again; the stored key is deleted.
void restoreDefaultBindings(Game& game);

enum class BindResult { Bound, Taken, Reserved };
struct BindOutcome {
  BindResult result = BindResult::Bound;
  const GameAction* holder = nullptr;   // Taken: the action that has it
};
// The key becomes the action's only key (saved), unless another action holds it or it is one of
// the fixed keys (Enter, F11, O, the back button).
BindOutcome bindKey(Game& game, const GameAction& a, int scancode);
BindOutcome bindPad(Game& game, const GameAction& a, PadButton b);

// What the controls page, the guide and the pause menu show: "A / Left", "X".
std::string keysText(Game& game, const GameAction& a);
std::string padText(Game& game, const GameAction& a);

}  // namespace eg
