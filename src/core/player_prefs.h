#pragma once
// The player's settings: one table of preference keys with their type, range and default. Every
// read goes through it: a missing key reads as its default, a number outside its range is
// clamped, and a value of the wrong type (or a key setting that cannot be read) is deleted from
// the store alone, logged once, and read as the default. The reset of saved progress never
// touches these keys.
#include <string>
#include <string_view>

#include "core/names.h"   // MusicVolume, EffectsVolume

namespace eg {

class Game;

// The music and effects volumes are "MusicVolume" and "EffectsVolume" (core/audio_volumes.h).
namespace key {
inline constexpr char Rumble[] = "Rumble";                    // 0 off, 1 on
inline constexpr char ControlsScale[] = "ControlsScale";      // 0.75..1.5 of the buttons' size
inline constexpr char ControlsOpacity[] = "ControlsOpacity";  // 0.2..1 of their opacity
inline constexpr char LeftHanded[] = "LeftHanded";            // movement right, fire left
inline constexpr char ReduceFlashing[] = "ReduceFlashing";
inline constexpr char Assist[] = "Assist";
inline constexpr char KeyBindings[] = "KeyBindings";          // JSON text, see core/key_bindings.h
}  // namespace key

enum class PrefType { Int, Float, Text };

struct PlayerPref {
  const char* key;
  PrefType type;
  float min, max, fallback;   // numbers; a text's default is empty
};

// Every player setting, in the order the settings pages show them.
const PlayerPref* playerPrefs(size_t& count);
const PlayerPref* findPlayerPref(std::string_view key);

// Reads a number setting: its default when missing, clamped into its range, and a value of the
// wrong type reset. Ints (the switches) come back as 0 or 1 or their whole value.
float prefNumber(Game& game, const char* key);
inline bool prefOn(Game& game, const char* key) { return prefNumber(game, key) >= 0.5f; }
// Writes a number setting, clamped.
void setPrefNumber(Game& game, const char* key, float value);
// The text setting, or empty (missing or of the wrong type, which is then reset).
std::string prefText(Game& game, const char* key);

// Checks every setting in the store once: each one of the wrong type is deleted and logged.
// Returns how many were reset.
int checkPlayerPrefs(Game& game);

// Hands the settings that engine services keep (bindings, vibration, volumes) to them; run at every scene
// start and after the settings pages change them.
void applyPlayerPrefs(Game& game);

}  // namespace eg
