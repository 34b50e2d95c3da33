#pragma once
// The command line of the game binary, parsed into a game configuration and a run plan.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_registry.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"

namespace eg {

// One --pref: a value to write, or none to delete the key.
struct PrefAssignment {
  std::string key;
  std::optional<Prefs::Value> value;
};

struct Options {
  GameConfig config = gameConfig();   // the game's names, and what the command line sets
  std::string scene;                      // empty: the settings' first scene
  std::optional<double> seconds;          // run length in unscaled seconds
  std::optional<int> frames;              // or in frames
  std::filesystem::path script, dumpState, screenshot;
  std::filesystem::path audioOut;         // write the run's mix there (16-bit stereo 44.1 kHz WAV)
  std::filesystem::path record;           // write the run's input log there (else the data folder's)
  std::filesystem::path replay;           // play a run's input log back
  std::vector<PrefAssignment> prefs;
  bool checkAssets = false;
  bool verbose = false;
  bool profile = false;                   // draw every frame and print where the time went
  bool help = false;
  bool version = false;
  bool sizeGiven = false;                 // --size: the window does not open where it was left
};

// One command-line option. New options are one more row of optionTable().
struct OptionSpec {
  const char* name;       // "--scene"
  const char* value;      // what its value is ("NAME"), null for a switch
  const char* meaning;    // one line for --help
  bool withReplay;        // allowed beside --replay (which takes the run's start from its log)
  // Stores the value (empty for a switch); false with "expects ..., got ..." in why.
  bool (*apply)(Options& o, const std::string& value, std::string& why);
};
const std::vector<OptionSpec>& optionTable();

// Parses argv; on a bad argument returns false with a one-line reason.
bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error);
std::string usageText();   // the usage lines: every option's form
std::string helpText();    // usage, then every option with its meaning

// "KEY=VALUE": a whole number is an int, a number with a decimal point a float, anything else a
// string; "KEY=" deletes the key.
bool parsePrefAssignment(std::string_view text, PrefAssignment& out, std::string& error);
// Writes (or deletes) each assignment in order; false when the store refused one.
bool applyPrefs(Prefs& prefs, const std::vector<PrefAssignment>& assignments);

}  // namespace eg
