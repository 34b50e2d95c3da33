/*
 * Reads and writes the player's settings through one table, kPrefs, which gives each key its type,
 * range and default. Readers find the table row, let checked() drop a stored value of the wrong
 * type, then clamp or fall back. applyPlayerPrefs() runs the check over the whole table before
 * handing the settings to input, key bindings and sound.
 */
#include "core/player_prefs.h"

#include <array>
#include <cmath>
#include <variant>

#include "core/audio_volumes.h"
#include "core/key_bindings.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"

namespace eg {

namespace {

// Each row is key, type, min, max, default. The zeros in the text row are unused, because the
// number functions turn text settings away.
constexpr std::array kPrefs{
    PlayerPref{key::MusicVolume, PrefType::Int, float(kMusicVolume.min), float(kMusicVolume.max), float(kMusicVolume.defaultValue)},
    PlayerPref{key::EffectsVolume, PrefType::Int, float(kEffectsVolume.min), float(kEffectsVolume.max), float(kEffectsVolume.defaultValue)},
    PlayerPref{key::Rumble, PrefType::Int, 0, 1, 1},
    PlayerPref{key::ControlsScale, PrefType::Float, 0.75f, 1.5f, 1},
    PlayerPref{key::ControlsOpacity, PrefType::Float, 0.2f, 1, 1},
    PlayerPref{key::LeftHanded, PrefType::Int, 0, 1, 0},
    PlayerPref{key::ReduceFlashing, PrefType::Int, 0, 1, 0},
    PlayerPref{key::Assist, PrefType::Int, 0, 1, 0},
    PlayerPref{key::KeyBindings, PrefType::Text, 0, 0, 0},
};

// A whole-number setting must hold an int; a float setting an int or a finite float.
bool wrongType(const PlayerPref& p, const Prefs::Value& v) {
  if (p.type == PrefType::Text) return !std::holds_alternative<std::string>(v);
  // Strict on purpose of the type: a float 1.0 stored under a switch counts as wrong and is reset,
  // while a float setting accepts an int.
  if (p.type == PrefType::Int) return !std::holds_alternative<int>(v);
  if (auto* f = std::get_if<float>(&v)) return !std::isfinite(*f);
  return std::holds_alternative<std::string>(v);
}

void reset(Game& game, const PlayerPref& p, const char* why) {
  logWarning(std::string("prefs: \"") + p.key + "\" " + why + "; reset to its default");
  // Deleting changes the store's map, so an iterator or pointer to this entry must not be used
  // afterwards.
  game.prefs().deleteKey(p.key);
}

// The stored value when it has the right type; resets it otherwise.
const Prefs::Value* checked(Game& game, const PlayerPref& p) {
  auto& values = game.prefs().values();
  auto it = values.find(p.key);
  if (it == values.end()) return nullptr;
  if (wrongType(p, it->second)) {
    reset(game, p, p.type == PrefType::Text ? "does not hold text" : "does not hold a number");
    return nullptr;
  }
  // Points into the store itself, so read it before anything changes that key.
  return &it->second;
}

}  // namespace

const PlayerPref* playerPrefs(size_t& count) {
  count = kPrefs.size();
  return kPrefs.data();
}

const PlayerPref* findPlayerPref(std::string_view key) {
  for (const PlayerPref& p : kPrefs)
    if (key == p.key) return &p;
  return nullptr;
}

float prefNumber(Game& game, const char* key) {
  const PlayerPref* p = findPlayerPref(key);
  // An unknown key or a text setting is a mistake in the calling code, so it is logged as an error
  // and reads as 0.
  if (!p || p->type == PrefType::Text) {
    logError(std::string("prefNumber: \"") + key + "\" is not a number setting");
    return 0;
  }
  const Prefs::Value* v = checked(game, *p);
  // The default is returned but not stored, so a missing key stays missing.
  if (!v) return p->fallback;
  const float x = std::holds_alternative<int>(*v) ? float(std::get<int>(*v)) : std::get<float>(*v);
  // ControlsScale stored as the int 2 becomes 2.0 and comes back as 1.5, the top of its range. The
  // store keeps the 2.
  return std::fmin(std::fmax(x, p->min), p->max);
}

void setPrefNumber(Game& game, const char* key, float value) {
  const PlayerPref* p = findPlayerPref(key);
  // Infinity and NaN are refused here, so they never reach the store by this way.
  if (!p || p->type == PrefType::Text || !std::isfinite(value)) return;
  value = std::fmin(std::fmax(value, p->min), p->max);
  // Rounds to the nearest whole number after clamping: 0.6 for a switch is stored as 1.
  if (p->type == PrefType::Int) game.prefs().setInt(key, int(std::lround(value)));
  else game.prefs().setFloat(key, value);
}

std::string prefText(Game& game, const char* key) {
  const PlayerPref* p = findPlayerPref(key);
  if (!p || p->type != PrefType::Text) return {};
  const Prefs::Value* v = checked(game, *p);
  return v ? std::get<std::string>(*v) : std::string();
}

int checkPlayerPrefs(Game& game) {
  int n = 0;
  for (const PlayerPref& p : kPrefs) {
    auto& values = game.prefs().values();
    auto it = values.find(p.key);
    // The type is tested here first because checked() returns null for a missing key too, and only
    // real resets may be counted.
    if (it != values.end() && wrongType(p, it->second)) {
      checked(game, p);
      ++n;
    }
  }
  return n;
}

void applyPlayerPrefs(Game& game) {
  // A bad value is deleted here, so a second run finds the key missing and does not log it again.
  checkPlayerPrefs(game);
  game.input().setRumbleOn(prefOn(game, key::Rumble));
  applyKeyBindings(game);
  applyVolumes(game);
}

}  // namespace eg
