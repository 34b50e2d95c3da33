/*
 * Moves the player's bindings between the stored JSON text and the engine's input. Loading parses
 * the text into a temporary array, checks all of it and only then touches the input, so a bad text
 * cannot be half applied. Rebinding goes the other way: the input is changed first, then its whole
 * state is written back. The input therefore holds the current bindings, and nothing here keeps a
 * second copy.
 */
#include "core/key_bindings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/language.h"
#include "core/names.h"
#include "core/player_prefs.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"

namespace eg {

namespace {

using json = nlohmann::json;

// An action's index here is also its index in the Binding arrays. The ids are written into the
// stored text, so renaming one makes parse refuse texts saved earlier and resets all their
// bindings.
constexpr std::array<GameAction, 8> kActions{{
    {"left", Key::A, text::ActionLeft},
    {"right", Key::D, text::ActionRight},
    {"jump", Key::Space, text::ActionJump},
    {"fire", Key::Keypad0, text::ActionFire},
    {"fireUp", Key::Keypad1, text::ActionFireUp},
    {"shipUp", Key::W, text::ActionShipUp},
    {"shipDown", Key::S, text::ActionShipDown},
    {"pause", Key::Escape, text::ActionPause},
}};

// Either list may be empty, which leaves the action without a key or without a pad button.
struct Binding {
  std::vector<int> keys;
  std::vector<PadButton> pads;
};

// The stored text read into one binding per action; false (with the reason) when any part of it
// cannot be used.
bool parse(const std::string& text, std::array<Binding, 8>& out, const Input& in, std::string& why) {
  // Defaults go in first, so an action that is left out, or that gives "keys" but no "pad", keeps
  // the default for whatever is missing.
  for (size_t i = 0; i < kActions.size(); ++i)
    out[i] = {Input::defaultKeys(kActions[i].key), Input::defaultPads(kActions[i].key)};
  // With exceptions turned off, malformed text comes back as a discarded value that the next line
  // can test.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return why = "is not a JSON object", false;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    auto a = std::find_if(kActions.begin(), kActions.end(), [&](const GameAction& g) { return it.key() == g.id; });
    if (a == kActions.end()) return why = "names no action \"" + it.key() + "\"", false;
    // The iterator's distance from the start of kActions is the action's index in out.
    Binding& b = out[size_t(a - kActions.begin())];
    const json& v = it.value();
    if (!v.is_object()) return why = "\"" + it.key() + "\" is not an object", false;
    if (auto k = v.find("keys"); k != v.end()) {
      if (!k->is_array()) return why = "\"" + it.key() + ".keys\" is not a list", false;
      // The list replaces the defaults rather than adding to them; an empty list unbinds the
      // action.
      b.keys.clear();
      for (const json& name : *k) {
        // An entry that is not a string becomes -1 and fails the same test as an unknown key.
        const int sc = name.is_string() ? scancodeNamed(name.get<std::string>()) : -1;
        if (sc < 0 || in.fixedScancode(sc)) return why = "\"" + it.key() + ".keys\" holds a key that cannot be bound", false;
        b.keys.push_back(sc);
      }
    }
    if (auto p = v.find("pad"); p != v.end()) {
      if (!p->is_array()) return why = "\"" + it.key() + ".pad\" is not a list", false;
      b.pads.clear();
      for (const json& name : *p) {
        // Count serves as "no such button", as -1 does for keys.
        const PadButton pb = name.is_string() ? padButtonNamed(name.get<std::string>()) : PadButton::Count;
        if (pb == PadButton::Count || in.fixedPad(pb)) return why = "\"" + it.key() + ".pad\" holds a button that cannot be bound", false;
        b.pads.push_back(pb);
      }
    }
  }
  // One key or button for one action only.
  for (size_t i = 0; i < out.size(); ++i)
    for (size_t j = i + 1; j < out.size(); ++j) {
      // The defaults filled in above take part too: a text that moves one action onto another's
      // default key must also rebind that other action, or it is refused. A key repeated within
      // one action's own list passes.
      for (int k : out[i].keys)
        if (std::count(out[j].keys.begin(), out[j].keys.end(), k)) return why = "gives one key to two actions", false;
      for (PadButton p : out[i].pads)
        if (std::count(out[j].pads.begin(), out[j].pads.end(), p)) return why = "gives one pad button to two actions", false;
    }
  return true;
}

// Expects bindings that parse accepted; it does not look for fixed or shared keys itself.
void put(Input& in, const std::array<Binding, 8>& b) {
  // Clear every action first, so a key moving from one to another is never lost on the way.
  for (const GameAction& a : kActions) {
    in.bindKeys(a.key, {});
    in.bindPads(a.key, {});
  }
  for (size_t i = 0; i < kActions.size(); ++i) {
    in.bindKeys(kActions[i].key, b[i].keys);
    in.bindPads(kActions[i].key, b[i].pads);
  }
}

}  // namespace

const std::array<GameAction, 8>& gameActions() { return kActions; }

// Null for an engine key that no bindable action drives, Key::Count included.
const GameAction* actionOf(Key k) {
  for (const GameAction& a : kActions)
    if (a.key == k) return &a;
  return nullptr;
}

std::string actionName(Game& game, const GameAction& a) { return localText(game, a.name); }

const GameAction* findAction(const std::string& id) {
  for (const GameAction& a : kActions)
    if (id == a.id) return &a;
  return nullptr;
}

// Safe to call repeatedly: each path sets the bindings of all the actions, whatever the input held
// before.
void applyKeyBindings(Game& game) {
  Input& in = game.input();
  const std::string text = prefText(game, key::KeyBindings);
  if (text.empty()) {
    in.restoreDefaultBindings();
    return;
  }
  std::array<Binding, 8> b;
  std::string why;
  // b may be partly filled after a failure, so it is dropped here. Deleting the stored text keeps
  // the same warning from coming back on the next call.
  if (!parse(text, b, in, why)) {
    logWarning(std::string("prefs: \"") + key::KeyBindings + "\" " + why + "; reset to the default keys");
    game.prefs().deleteKey(key::KeyBindings);
    in.restoreDefaultBindings();
    return;
  }
  put(in, b);
}

// Writes out all the actions, including those still on their defaults, so a later load does not
// depend on what the defaults are by then. An action with nothing bound is stored with empty
// lists, which parse reads back as unbound.
void saveKeyBindings(Game& game) {
  Input& in = game.input();
  json doc = json::object();
  for (const GameAction& a : kActions) {
    json keys = json::array(), pads = json::array();
    for (int sc : in.keysBoundTo(a.key)) keys.push_back(scancodeName(sc));
    for (PadButton p : in.padsBoundTo(a.key)) pads.push_back(padButtonName(p));
    // Both inner lists are pairs starting with a string, so the JSON library builds an object
    // here, not an array.
    doc[a.id] = {{"keys", keys}, {"pad", pads}};
  }
  game.prefs().setString(key::KeyBindings, doc.dump());
}

void restoreDefaultBindings(Game& game) {
  game.input().restoreDefaultBindings();
  game.prefs().deleteKey(key::KeyBindings);
}

// Nothing changes unless the result is Bound. Choosing a key the action already has succeeds and
// drops its others: with A and Left bound, choosing A leaves A alone.
BindOutcome bindKey(Game& game, const GameAction& a, int scancode) {
  Input& in = game.input();
  if (scancode <= 0 || in.fixedScancode(scancode)) return {BindResult::Reserved, nullptr};
  const Key holder = in.keyOfScancode(scancode);
  // Key::Count means the key is free. The reported holder is null if the engine key has no entry
  // in kActions, so callers must check it before reading its name.
  if (holder != Key::Count && holder != a.key) return {BindResult::Taken, actionOf(holder)};
  in.bindKeys(a.key, {scancode});
  saveKeyBindings(game);
  return {};
}

// Follows the same steps as bindKey but replaces the pad buttons alone; the action's keys stay.
BindOutcome bindPad(Game& game, const GameAction& a, PadButton b) {
  Input& in = game.input();
  if (b >= PadButton::Count || in.fixedPad(b)) return {BindResult::Reserved, nullptr};
  const Key holder = in.keyOfPad(b);
  if (holder != Key::Count && holder != a.key) return {BindResult::Taken, actionOf(holder)};
  in.bindPads(a.key, {b});
  saveKeyBindings(game);
  return {};
}

// The separator goes before each name but the first, and a dash stands for an action with nothing
// bound.
std::string keysText(Game& game, const GameAction& a) {
  std::string out;
  for (int sc : game.input().keysBoundTo(a.key)) out += (out.empty() ? "" : " / ") + scancodeName(sc);
  return out.empty() ? "—" : out;
}

std::string padText(Game& game, const GameAction& a) {
  std::string out;
  for (PadButton p : game.input().padsBoundTo(a.key)) out += (out.empty() ? "" : " / ") + std::string(padButtonName(p));
  return out.empty() ? "—" : out;
}

}  // namespace eg
