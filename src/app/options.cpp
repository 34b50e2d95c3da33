#include "app/options.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <regex>

#include "app/decimal_text.h"
#include "platform/ads/ads.h"

namespace eg {

namespace {

// The largest window or capture side: what a texture may hold.
constexpr int kMaxScreenSide = 8192;

// Decimal digits with an optional minus: strtoll alone would take " 5" and "+5".
bool parseInt64(std::string_view s, long long& out) {
  size_t digits = !s.empty() && s[0] == '-' ? 1 : 0;
  if (digits == s.size()) return false;
  for (size_t i = digits; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  std::string t(s);
  char* end = nullptr;
  errno = 0;
  long long v = std::strtoll(t.c_str(), &end, 10);
  if (errno != 0 || end != t.c_str() + t.size()) return false;
  out = v;
  return true;
}

bool parseInt(std::string_view s, int& out, int lo) {
  long long v = 0;
  if (!parseInt64(s, v) || v < lo || v > 1000000000LL) return false;
  out = int(v);
  return true;
}

bool parseDouble(std::string_view s, double& out) { return parseDecimal(s, out); }

// "a,b,c" or "WxH" into whole numbers.
bool parseInts(std::string_view s, char sep, std::vector<int>& out) {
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

const char* usageText() {
  return "usage: earthguard [--headless] [--scene NAME] [--data-dir DIR] [--seed N] [--size WxH]\n"
         "                  [--safe-area X,Y,W,H] [--seconds S | --frames N] [--script FILE]\n"
         "                  [--dump-state FILE] [--screenshot FILE] [--pref KEY=VALUE]... [--check-assets]\n"
         "                  [--dev] [--ads ok|offline|nofill|showfail] [--autoplay] [--verbose]\n"
         "                  [--profile] [--record FILE] [--replay FILE]\n";
}

bool parsePrefAssignment(std::string_view text, PrefAssignment& out, std::string& error) {
  size_t eq = text.find('=');
  if (eq == std::string_view::npos) { error = "--pref expects KEY=VALUE, got \"" + std::string(text) + "\""; return false; }
  out.key = std::string(text.substr(0, eq));
  if (out.key.empty()) { error = "--pref needs a key before '=' in \"" + std::string(text) + "\""; return false; }
  std::string value(text.substr(eq + 1));
  if (value.empty()) { out.value.reset(); return true; }
  static const std::regex whole("-?[0-9]+");
  static const std::regex decimal("-?([0-9]+\\.[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?");
  if (std::regex_match(value, whole)) {
    long long v = 0;
    if (!parseInt64(value, v) || v < INT32_MIN || v > INT32_MAX) {
      error = "--pref " + out.key + ": " + value + " does not fit an integer";
      return false;
    }
    out.value = Prefs::Value(int(v));
  } else if (std::regex_match(value, decimal)) {
    double v = 0;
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
  bool ok = true;
  for (auto& a : assignments) {
    if (!a.value) { ok &= prefs.deleteKey(a.key); continue; }
    if (auto* i = std::get_if<int>(&*a.value)) ok &= prefs.setInt(a.key, *i);
    else if (auto* f = std::get_if<float>(&*a.value)) ok &= prefs.setFloat(a.key, *f);
    else ok &= prefs.setString(a.key, std::get<std::string>(*a.value));
  }
  return ok;
}

bool parseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
  out = Options{};
  out.config.headless = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string& v) -> bool {
      if (i + 1 >= argc) { error = arg + " needs a value"; return false; }
      v = argv[++i];
      return true;
    };
    auto bad = [&](const std::string& v, const char* expected) {
      error = arg + " expects " + expected + ", got \"" + v + "\"";
      return false;
    };
    std::string v;
    if (arg == "--headless") out.config.headless = true;
    else if (arg == "--check-assets") out.checkAssets = true;
    else if (arg == "--dev") out.config.developerMode = true;
    else if (arg == "--autoplay") out.config.autoplay = true;
    else if (arg == "--verbose") out.verbose = true;
    else if (arg == "--profile") out.profile = out.config.profile = out.config.render = true;
    else if (arg == "--help" || arg == "-h") out.help = true;
    else if (arg == "--scene") {
      if (!value(v)) return false;
      if (v.empty()) return bad(v, "a scene name");
      out.scene = v;
    } else if (arg == "--data-dir") {
      if (!value(v)) return false;
      if (v.empty()) return bad(v, "a folder");
      out.config.dataDir = v;
    } else if (arg == "--seed") {
      if (!value(v)) return false;
      long long s = 0;
      if (!parseInt64(v, s) || s < 0) return bad(v, "a whole number of at least 0");
      out.config.seed = uint64_t(s);
    } else if (arg == "--size") {
      if (!value(v)) return false;
      std::vector<int> n;
      if (!parseInts(v, 'x', n) || n.size() != 2 || n[0] < 1 || n[1] < 1 || n[0] > kMaxScreenSide ||
          n[1] > kMaxScreenSide)
        return bad(v, "WxH in pixels up to 8192x8192, like 1920x1080");
      out.config.width = n[0];
      out.config.height = n[1];
      out.sizeGiven = true;
    } else if (arg == "--safe-area") {
      if (!value(v)) return false;
      std::vector<int> n;
      if (!parseInts(v, ',', n) || n.size() != 4 || n[2] < 1 || n[3] < 1) return bad(v, "X,Y,W,H in pixels");
      out.config.safeArea = std::array<int, 4>{n[0], n[1], n[2], n[3]};
    } else if (arg == "--seconds") {
      if (!value(v)) return false;
      double s = 0;
      if (!parseDouble(v, s) || s < 0) return bad(v, "a number of seconds");
      out.seconds = s;
    } else if (arg == "--frames") {
      if (!value(v)) return false;
      int n = 0;
      if (!parseInt(v, n, 0)) return bad(v, "a whole number of frames");
      out.frames = n;
    } else if (arg == "--script") {
      if (!value(v)) return false;
      if (v.empty()) return bad(v, "a script file");
      out.script = v;
    } else if (arg == "--dump-state") {
      if (!value(v)) return false;
      if (v.empty()) return bad(v, "a file to write");
      out.dumpState = v;
    } else if (arg == "--screenshot") {
      if (!value(v)) return false;
      if (v.empty()) return bad(v, "a PNG file to write");
      out.screenshot = v;
    } else if (arg == "--record" || arg == "--replay") {
      if (!value(v)) return false;
      if (v.empty()) return bad(v, "an input log file");
      (arg == "--record" ? out.record : out.replay) = v;
    } else if (arg == "--pref") {
      if (!value(v)) return false;
      PrefAssignment a;
      if (!parsePrefAssignment(v, a, error)) return false;
      out.prefs.push_back(std::move(a));
    } else if (arg == "--ads") {
      if (!value(v)) return false;
      bool ok = false;
      Ads::parseMode(v, &ok);
      if (!ok) return bad(v, "ok, offline, nofill or showfail");
      out.config.adsMode = v;
    } else {
      error = "unknown option \"" + arg + "\"";
      return false;
    }
    if ((arg == "--seconds" || arg == "--frames") && out.seconds && out.frames) {
      error = "give --seconds or --frames, not both";
      return false;
    }
  }
  if (!out.replay.empty()) {
    // The log holds the run's start; only where it plays and what it writes at the end are free.
    const bool clash = !out.script.empty() || out.config.autoplay || !out.scene.empty() || out.config.seed ||
                       !out.prefs.empty() || out.config.safeArea || !out.config.adsMode.empty() ||
                       out.config.developerMode || out.seconds || out.frames || !out.record.empty() ||
                       out.config.width != GameConfig{}.width || out.config.height != GameConfig{}.height;
    if (clash) {
      error = "--replay takes the scene, seed, screen, preferences and input from its log; give it only "
              "--headless, --data-dir, --dump-state, --screenshot or --verbose";
      return false;
    }
  }
  return true;
}

}  // namespace eg
