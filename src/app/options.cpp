/*
 * Turns the command line into an Options value and produces the help text, both driven by one
 * table of options. parseOptions looks up each argument in optionTable, takes the following
 * argument as its value if the entry names one, and lets the entry's apply function check and
 * store it. An apply function reports failure through a short reason, which parseOptions completes
 * with the option's name. Rules that span several options are checked only after the whole line
 * has been read, so the order of options does not matter to them. Saved preferences take two
 * steps: parsePrefAssignment decides key and type, and applyPrefs later writes them to a store.
 */
#include "app/options.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <regex>

#include "app/decimal_text.h"
#include "platform/ads/ads.h"

namespace eg {

namespace {

// The largest window or capture side: what a texture may hold.
constexpr int kMaxScreenSide = 8192;

// Decimal digits with an optional minus: strtoll alone would take " 5" and "+5".
bool parseInt64(std::string_view s, long long& out) {
  // Index of the first digit. When it equals the length there are no digits at all, which refuses
  // both "" and "-".
  size_t digits = !s.empty() && s[0] == '-' ? 1 : 0;
  if (digits == s.size()) return false;
  for (size_t i = digits; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  // strtoll needs a terminated string, and a view into a longer text such as "1920x1080" has no
  // terminator at its own end.
  std::string t(s);
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so a leftover value would make a good
  // number look bad.
  errno = 0;
  long long v = std::strtoll(t.c_str(), &end, 10);
  if (errno != 0 || end != t.c_str() + t.size()) return false;
  out = v;
  return true;
}

// Accepts lo up to 1000000000, a cap that keeps the cast to int in range. out is left alone on
// failure.
bool parseInt(std::string_view s, int& out, int lo) {
  long long v = 0;
  if (!parseInt64(s, v) || v < lo || v > 1000000000LL) return false;
  out = int(v);
  return true;
}

bool parseDouble(std::string_view s, double& out) { return parseDecimal(s, out); }

// "a,b,c" or "WxH" into whole numbers.
bool parseInts(std::string_view s, char sep, std::vector<int>& out) {
  // For "1920x1080" the separator is found at 4, giving 1920, and the search goes on from 5 to
  // give 1080. A trailing or doubled separator leaves an empty piece, which parseInt refuses.
  // Negative numbers are refused as well. How many numbers there must be is for the caller to
  // check.
  out.clear();
  size_t start = 0;
  for (;;) {
    size_t at = s.find(sep, start);
    int v = 0;
    if (!parseInt(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start), v, 0)) return false;
    out.push_back(v);
    if (at == std::string_view::npos) return true;
    start = at + 1;
  }
}

}  // namespace

bool parsePrefAssignment(std::string_view text, PrefAssignment& out, std::string& error) {
  // The first '=' splits the text, so a value may contain more of them: "A=B=C" is key A with
  // value B=C.
  size_t eq = text.find('=');
  if (eq == std::string_view::npos) { error = "--pref expects KEY=VALUE, got \"" + std::string(text) + "\""; return false; }
  out.key = std::string(text.substr(0, eq));
  if (out.key.empty()) { error = "--pref needs a key before '=' in \"" + std::string(text) + "\""; return false; }
  std::string value(text.substr(eq + 1));
  // No value at all stands for deletion; applyPrefs turns it into deleteKey. An empty string
  // therefore cannot be stored this way.
  if (value.empty()) { out.value.reset(); return true; }
  // The spelling picks the type: 3 is an int, 3.0 and .5 are floats, and everything else is text.
  // A float needs its point, so 1e5 stays a string. The patterns are static so that they are built
  // only once.
  static const std::regex whole("-?[0-9]+");
  static const std::regex decimal("-?([0-9]+\\.[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?");
  if (std::regex_match(value, whole)) {
    long long v = 0;
    // A whole number that is too large is an error and does not fall through to float or text, so
    // 3000000000 is refused.
    if (!parseInt64(value, v) || v < INT32_MIN || v > INT32_MAX) {
      error = "--pref " + out.key + ": " + value + " does not fit an integer";
      return false;
    }
    out.value = Prefs::Value(int(v));
  } else if (std::regex_match(value, decimal)) {
    double v = 0;
    // The limit is the largest finite float, tested before the narrowing cast below.
    if (!parseDouble(value, v) || std::fabs(v) > 3.4028234663852886e38) {
      error = "--pref " + out.key + ": " + value + " does not fit a float";
      return false;
    }
    out.value = Prefs::Value(float(v));
  } else {
    out.value = Prefs::Value(value);
  }
  return true;
}

bool applyPrefs(Prefs& prefs, const std::vector<PrefAssignment>& assignments) {
  // &= does not short-circuit: a failed write is remembered, but the remaining assignments are
  // still carried out, in the order given.
  bool ok = true;
  for (auto& a : assignments) {
    if (!a.value) { ok &= prefs.deleteKey(a.key); continue; }
    if (auto* i = std::get_if<int>(&*a.value)) ok &= prefs.setInt(a.key, *i);
    else if (auto* f = std::get_if<float>(&*a.value)) ok &= prefs.setFloat(a.key, *f);
    else ok &= prefs.setString(a.key, std::get<std::string>(*a.value));
  }
  return ok;
}

namespace {

// What an option's value failed: "expects X, got "v"".
bool expects(std::string& why, const std::string& v, const char* what) {
  // Always returns false, so that an apply function can fail in one statement. The reason starts
  // without the option's name because parseOptions puts it in front, as in: --seed expects a whole
  // number of at least 0, got "x".
  why = std::string("expects ") + what + ", got \"" + v + "\"";
  return false;
}

// Checks only that a path was given, not that it exists; into keeps its old value on failure.
bool nonEmpty(std::filesystem::path& into, const std::string& v, std::string& why, const char* what) {
  if (v.empty()) return expects(why, v, what);
  into = v;
  return true;
}

}  // namespace

// Every option once: its form, what it means (for --help), whether a replay allows it, and how
// its value lands in the options. A value-less option gets an empty string.
const std::vector<OptionSpec>& optionTable() {
  // The fields are name, value form, meaning, whether a replay allows it, and apply. A null value
  // form means that the option takes no argument. Those entries return the result of assigning
  // true, which doubles as their success. The table is static and constant, so pointers to its
  // entries, as findOption returns them, stay valid for the whole run.
  static const std::vector<OptionSpec> table = {
      {"--headless", nullptr, "run without a window or audio device, at a fixed 1/60 s frame", true,
       [](Options& o, const std::string&, std::string&) { return o.config.headless = true; }},
      {"--scene", "NAME", "start in this scene (a name from assets/scenes/ or a scene file)", false,
       [](Options& o, const std::string& v, std::string& why) {
         if (v.empty()) return expects(why, v, "a scene name");
         o.scene = v;
         return true;
       }},
      {"--data-dir", "DIR", "keep the saved game, input log and captures in DIR, not the user's folder", true,
       [](Options& o, const std::string& v, std::string& why) { return nonEmpty(o.config.dataDir, v, why, "a folder"); }},
      {"--seed", "N", "seed the game's random numbers (a whole number, 0 or more)", false,
       [](Options& o, const std::string& v, std::string& why) {
         // Goes through a signed 64-bit number, so the largest seed is 9223372036854775807.
         long long s = 0;
         if (!parseInt64(v, s) || s < 0) return expects(why, v, "a whole number of at least 0");
         o.config.seed = uint64_t(s);
         return true;
       }},
      {"--size", "WxH", "window or picture size in pixels, up to 8192x8192 (default 1920x1080)", false,
       [](Options& o, const std::string& v, std::string& why) {
         std::vector<int> n;
         // The count is tested before n[0] and n[1] are read; "1920" alone yields one number and
         // stops there.
         if (!parseInts(v, 'x', n) || n.size() != 2 || n[0] < 1 || n[1] < 1 || n[0] > kMaxScreenSide ||
             n[1] > kMaxScreenSide)
           return expects(why, v, "WxH in pixels up to 8192x8192, like 1920x1080");
         o.config.width = n[0];
         o.config.height = n[1];
         o.sizeGiven = true;
         return true;
       }},
      {"--safe-area", "X,Y,W,H", "the part of the screen clear of notches and rounded corners, in pixels", false,
       [](Options& o, const std::string& v, std::string& why) {
         std::vector<int> n;
         // X and Y may be 0, but the area needs at least one pixel each way. It is not compared
         // with the window size, since --size may still follow on the command line.
         if (!parseInts(v, ',', n) || n.size() != 4 || n[2] < 1 || n[3] < 1) return expects(why, v, "X,Y,W,H in pixels");
         o.config.safeArea = std::array<int, 4>{n[0], n[1], n[2], n[3]};
         return true;
       }},
      {"--seconds", "S", "stop after S seconds of unscaled game time", false,
       [](Options& o, const std::string& v, std::string& why) {
         double s = 0;
         if (!parseDouble(v, s) || s < 0) return expects(why, v, "a number of seconds");
         o.seconds = s;
         return true;
       }},
      {"--frames", "N", "stop after N frames", false,
       [](Options& o, const std::string& v, std::string& why) {
         int n = 0;
         if (!parseInt(v, n, 0)) return expects(why, v, "a whole number of frames");
         o.frames = n;
         return true;
       }},
      {"--script", "FILE", "play timed input: keys, touches, taps on named objects, waits, shots, dumps", false,
       [](Options& o, const std::string& v, std::string& why) { return nonEmpty(o.script, v, why, "a script file"); }},
      {"--dump-state", "FILE", "write the scene, saved preferences, shared state and objects as JSON at exit", true,
       [](Options& o, const std::string& v, std::string& why) { return nonEmpty(o.dumpState, v, why, "a file to write"); }},
      {"--screenshot", "FILE", "save the last frame as a PNG at exit", true,
       [](Options& o, const std::string& v, std::string& why) { return nonEmpty(o.screenshot, v, why, "a PNG file to write"); }},
      {"--audio-out", "FILE", "write the run's sound mix as a 16-bit stereo 44.1 kHz WAV (headless too: the same seed and script give the same file)", true,
       [](Options& o, const std::string& v, std::string& why) { return nonEmpty(o.audioOut, v, why, "a WAV file to write"); }},
      {"--pref", "KEY=VALUE", "write a saved preference before the start (KEY= deletes it); may be repeated", false,
       [](Options& o, const std::string& v, std::string& why) {
         PrefAssignment a;
         if (!parsePrefAssignment(v, a, why)) {
           // The reasons from parsePrefAssignment already begin with the option's name, and
           // parseOptions would add it a second time. The 7 characters removed are "--pref" and
           // its space.
           if (why.starts_with("--pref ")) why.erase(0, 7);
           return false;
         }
         o.prefs.push_back(std::move(a));
         return true;
       }},
      {"--check-assets", nullptr, "check every file under assets/, print each problem, exit 1 if any", true,
       [](Options& o, const std::string&, std::string&) { return o.checkAssets = true; }},
      {"--dev", nullptr, "developer mode: the level map's progress button shows", false,
       [](Options& o, const std::string&, std::string&) { return o.config.developerMode = true; }},
      {"--ads", "MODE", "how the rewarded videos answer: ok, offline, nofill or showfail", false,
       [](Options& o, const std::string& v, std::string& why) {
         bool ok = false;
         // Called only for its verdict; the mode is stored as text.
         Ads::parseMode(v, &ok);
         if (!ok) return expects(why, v, "ok, offline, nofill or showfail");
         o.config.adsMode = v;
         return true;
       }},
      {"--autoplay", nullptr, "the autopilot plays the scene", false,
       [](Options& o, const std::string&, std::string&) { return o.config.autoplay = true; }},
      {"--verbose", nullptr, "log information lines too", true,
       [](Options& o, const std::string&, std::string&) { return o.verbose = true; }},
      {"--profile", nullptr, "draw every frame and print at exit where the time and memory went", true,
       [](Options& o, const std::string&, std::string&) { return o.profile = o.config.profile = o.config.render = true; }},
      {"--record", "FILE", "write this run's input log to FILE, not to the data folder's input_log.txt", false,
       [](Options& o, const std::string& v, std::string& why) { return nonEmpty(o.record, v, why, "an input log file"); }},
      {"--replay", "FILE", "play a recorded input log again, in a scratch copy of the data folder", true,
       [](Options& o, const std::string& v, std::string& why) { return nonEmpty(o.replay, v, why, "an input log file"); }},
      {"--version", nullptr, "print the game's version and exit", true,
       [](Options& o, const std::string&, std::string&) { return o.version = true; }},
      {"--help", nullptr, "print this help and exit (also -h)", true,
       [](Options& o, const std::string&, std::string&) { return o.help = true; }},
  };
  return table;
}

namespace {

const OptionSpec* findOption(std::string_view name) {
  // Names must match in full, so "--seed=5" is unknown: a value is always a separate argument.
  if (name == "-h") name = "--help";
  for (const OptionSpec& spec : optionTable())
    if (name == spec.name) return &spec;
  return nullptr;
}

std::string form(const OptionSpec& spec) { return std::string(spec.name) + (spec.value ? std::string(" ") + spec.value : ""); }

}  // namespace

std::string usageText() {
  // line mirrors the last line of out, so that its length can be measured without searching back
  // for a newline.
  std::string out = "usage: earthguard", line = out;
  constexpr size_t kWidth = 100;
  // 17 is the length of "usage: earthguard", which lines up the wrapped items under the first one.
  const std::string indent(17, ' ');
  for (const OptionSpec& spec : optionTable()) {
    const std::string item = " [" + form(spec) + "]";
    if (line.size() + item.size() > kWidth) {
      out += "\n" + indent;
      line = indent;
    }
    out += item;
    line += item;
  }
  return out + "\n";
}

std::string helpText() {
  std::string out = usageText() + "\n";
  size_t width = 0;
  // A first pass finds the widest form, so the padding below cannot go negative. The widest is
  // "--safe-area X,Y,W,H" with 19 characters; "--seed N" has 8 and gets 13 spaces.
  for (const OptionSpec& spec : optionTable()) width = std::max(width, form(spec).size());
  for (const OptionSpec& spec : optionTable()) {
    const std::string f = form(spec);
    out += "  " + f + std::string(width + 2 - f.size(), ' ') + spec.meaning + "\n";
  }
  return out;
}

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
  // Starts from the defaults, so nothing survives from an earlier call. After a failure, out still
  // holds the options applied up to that point.
  out = Options{};
  out.config.headless = false;
  std::vector<const OptionSpec*> given;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const OptionSpec* spec = findOption(arg);
    if (!spec) {
      error = "unknown option \"" + arg + "\"";
      return false;
    }
    std::string value;
    if (spec->value) {
      // "--scene --data-dir X" lacks the scene; the next option is not taken as one.
      if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
        error = std::string(spec->name) + " needs a value (" + spec->value + ")" +
                (i + 1 < argc ? std::string(" before \"") + argv[i + 1] + "\"" : std::string());
        return false;
      }
      // Moves i past the value so that the loop does not read it as an option. A single dash is
      // allowed in front, so "--seed -5" reaches the seed's own check and gets its message.
      value = argv[++i];
    }
    std::string why;
    if (!spec->apply(out, value, why)) {
      error = std::string(spec->name) + " " + why;
      return false;
    }
    // Kept in command-line order for the replay check below, which names the first option that
    // does not fit.
    given.push_back(spec);
  }
  if (out.seconds && out.frames) {
    error = "give --seconds or --frames, not both";
    return false;
  }
  // Has to wait until the loop is done, since --replay may come after an option that it rules out.
  if (!out.replay.empty()) {
    // The log holds the run's start; only where it plays and what it writes at the end are free.
    for (const OptionSpec* spec : given) {
      if (spec->withReplay) continue;
      // Built from the table, so the message keeps up with the withReplay flags; --replay itself
      // is left out of the list.
      std::string allowed;
      for (const OptionSpec& s : optionTable())
        if (s.withReplay && std::string_view(s.name) != "--replay") allowed += std::string(allowed.empty() ? "" : ", ") + s.name;
      error = std::string("--replay takes the scene, seed, screen, preferences and input from its log, not from ") +
              spec->name + "; it allows only " + allowed;
      return false;
    }
  }
  return true;
}

}  // namespace eg
