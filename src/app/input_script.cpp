/*
 * Turns the text of a timed input script into a list of events. loadScript reads a file and hands
 * its text to parseScript, which takes it line by line: splitWords cuts a line into words, the
 * first word becomes the time, and parseEvent fills in the rest according to the event's kind. A
 * problem found at any step travels up as text, gets its label and line number in parseScript and
 * costs only that line, so one pass reports every bad line. Words and their quoted flags travel
 * together, because an object name must be quoted and a time must not be.
 */
#include "app/input_script.h"

#include "app/decimal_text.h"
#include "platform/assets/file_read.h"

namespace eg {

namespace {

struct KeyName { const char* name; Key key; };
// Names match exactly, case included. parseEvent spells the same list out in its two key messages,
// so a new key has to be added there as well.
constexpr KeyName kKeys[] = {
  {"A", Key::A}, {"D", Key::D}, {"W", Key::W}, {"S", Key::S}, {"Space", Key::Space},
  {"Keypad0", Key::Keypad0}, {"Keypad1", Key::Keypad1}, {"O", Key::O}, {"Escape", Key::Escape}, {"Enter", Key::Enter},
};

// Splits a line into words; a word in double quotes may hold spaces (\" and \\ escape).
bool splitWords(std::string_view s, std::vector<std::string>& words, std::vector<bool>& quoted, std::string& error) {
  // words and quoted grow in step, so quoted[i] always describes words[i]. A carriage return
  // counts as a blank, which lets files with CRLF line ends parse the same way.
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == ' ' || s[i] == '\t' || s[i] == '\r') { ++i; continue; }
    std::string w;
    if (s[i] == '"') {
      ++i;
      bool closed = false;
      while (i < s.size()) {
        char c = s[i++];
        if (c == '"') { closed = true; break; }
        if (c == '\\' && i < s.size() && (s[i] == '"' || s[i] == '\\')) c = s[i++];
        w += c;
      }
      if (!closed) { error = "unterminated quoted name"; return false; }
      // Without this, "Play"5 would silently split into the two words Play and 5.
      if (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') { error = "expected a space after the quoted name"; return false; }
      quoted.push_back(true);
    } else {
      while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') w += s[i++];
      quoted.push_back(false);
    }
    words.push_back(std::move(w));
  }
  return true;
}

bool number(const std::string& s, double& out) { return parseDecimal(s, out); }

// Parses the words after the time into ev; returns an empty string or the problem.
std::string parseEvent(const std::vector<std::string>& w, const std::vector<bool>& quoted, ScriptEvent& ev) {
  const std::string& kind = w[1];
  // The caller has made sure of at least two words; with fewer, this unsigned subtraction would
  // wrap. For "1.5 key A down" it gives 2.
  size_t args = w.size() - 2;
  // Every branch must pass this check before it reads w[2] or later words, since nothing else
  // guards those indexes.
  auto count = [&](size_t n, const char* form) -> std::string {
    if (args != n) return kind + " expects: " + form;
    return {};
  };
  auto name = [&](size_t i, std::string& out) -> std::string {
    if (!quoted[i]) return kind + " expects the object name in double quotes, got " + w[i];
    if (w[i].empty()) return kind + " has an empty object name";
    out = w[i];
    return {};
  };
  auto duration = [&](size_t i, double& out, const char* what) -> std::string {
    if (!number(w[i], out) || out < 0) return std::string("expected ") + what + " in seconds (0 or more), got \"" + w[i] + "\"";
    return {};
  };
  std::string e;
  if (kind == "key") {
    ev.action = ScriptAction::Key;
    if (!(e = count(2, "key <A|D|W|S|Space|Keypad0|Keypad1|O|Escape|Enter> down|up")).empty()) return e;
    bool found = false;
    for (auto& k : kKeys) if (w[2] == k.name) { ev.key = k.key; found = true; }
    if (!found) return "unknown key \"" + w[2] + "\" (A, D, W, S, Space, Keypad0, Keypad1, O, Escape, Enter)";
    if (w[3] != "down" && w[3] != "up") return "key action must be down or up, got \"" + w[3] + "\"";
    ev.down = w[3] == "down";
  } else if (kind == "touch") {
    ev.action = ScriptAction::Touch;
    if (!(e = count(4, "touch <id> down|move|up <x> <y>")).empty()) return e;
    // Read as a decimal and then compared with its floor, so 2.5 is refused instead of being cut
    // to 2. The range test comes before the cast to int.
    double id = 0;
    if (!number(w[2], id) || id < 0 || id != std::floor(id) || id > 899)
      return "touch id must be a whole number from 0 to 899, got \"" + w[2] + "\"";
    ev.finger = int(id);
    if (w[3] == "down") ev.touch = TouchAction::Down;
    else if (w[3] == "move") ev.touch = TouchAction::Move;
    else if (w[3] == "up") ev.touch = TouchAction::Up;
    else return "touch phase must be down, move or up, got \"" + w[3] + "\"";
    double x = 0, y = 0;
    if (!number(w[4], x) || !number(w[5], y) || x < 0 || x > 1 || y < 0 || y > 1)
      return "touch position must be two fractions of the screen from 0 to 1, got \"" + w[4] + " " + w[5] + "\"";
    ev.at = {float(x), float(y)};
  } else if (kind == "tap") {
    ev.action = ScriptAction::Tap;
    if (!(e = count(1, "tap \"<object name>\"")).empty()) return e;
    return name(2, ev.text);
  } else if (kind == "hold" || kind == "await") {
    ev.action = kind == "hold" ? ScriptAction::Hold : ScriptAction::Await;
    if (!(e = count(2, kind == "hold" ? "hold \"<object name>\" <seconds>" : "await \"<object name>\" <timeout>")).empty()) return e;
    if (!(e = name(2, ev.text)).empty()) return e;
    return duration(3, ev.seconds, kind == "hold" ? "a hold length" : "a timeout");
  } else if (kind == "window") {
    ev.action = ScriptAction::Window;
    if (!(e = count(1, "window focus-lost|focus-gained")).empty()) return e;
    if (w[2] != "focus-lost" && w[2] != "focus-gained") return "window expects focus-lost or focus-gained, got \"" + w[2] + "\"";
    ev.down = w[2] == "focus-lost";
  } else if (kind == "screenshot" || kind == "dump") {
    ev.action = kind == "dump" ? ScriptAction::Dump : ScriptAction::Screenshot;
    if (!(e = count(1, kind == "dump" ? "dump <file.json>" : "screenshot <file.png>")).empty()) return e;
    // A quoted "" counts as a word, so it passes the count above and has to be caught here.
    if (w[2].empty()) return kind + " needs a file name";
    ev.text = w[2];
  } else {
    return "unknown event \"" + kind + "\" (key, touch, tap, hold, await, window, screenshot, dump)";
  }
  return {};
}

}  // namespace

bool InputScript::has(ScriptAction a) const {
  for (auto& e : events) if (e.action == a) return true;
  return false;
}

int InputScript::highestFinger() const {
  int n = -1;
  // The action is tested too because finger is 0 in events of other kinds, which would turn the -1
  // of a script without touches into 0.
  for (auto& e : events) if (e.action == ScriptAction::Touch && e.finger > n) n = e.finger;
  return n;
}

bool parseScript(std::string_view text, const std::string& label, InputScript& out, std::vector<std::string>& errors) {
  out.label = label;
  out.events.clear();
  // errors may already hold messages from an earlier call, so success means that this call added
  // none.
  size_t before = errors.size();
  double clock = 0;   // the nominal time of the previous event, awaits taking none
  int lineNo = 0;
  while (!text.empty()) {
    ++lineNo;
    size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A last line without a newline gives npos; the rest of the text is then consumed, which ends
    // the loop.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') continue;
    auto fail = [&](const std::string& m) { errors.push_back(label + ":" + std::to_string(lineNo) + ": " + m); };

    std::vector<std::string> words;
    std::vector<bool> quoted;
    std::string problem;
    if (!splitWords(line, words, quoted, problem)) { fail(problem); continue; }
    if (words.size() < 2) { fail("expected \"<time> <event> ...\""); continue; }
    ScriptEvent ev;
    ev.line = lineNo;
    std::string t = words[0];
    ev.relative = !t.empty() && t[0] == '+';
    if (ev.relative) t.erase(0, 1);
    // One plus has been removed by now, so a sign still in front, as in "++1", is an error.
    if (quoted[0] || !number(t, ev.time) || ev.time < 0 || t[0] == '+' || t[0] == '-') {
      fail("expected a time in seconds (like 1.5 or +0.5), got \"" + words[0] + "\"");
      continue;
    }
    // The small tolerance absorbs rounding in the summed clock: three "+0.1" events add up to
    // 0.30000000000000004, and an absolute 0.3 after them must still be accepted.
    if (!ev.relative && ev.time + 1e-9 < clock) {
      fail("time " + words[0] + " is earlier than the previous event's");
      continue;
    }
    problem = parseEvent(words, quoted, ev);
    if (!problem.empty()) { fail(problem); continue; }
    // Reached only by good lines, so a bad one does not move the clock. Times 1.5 and then +0.5
    // bring it to 2.0, after which an absolute 1.9 is refused. The length of a hold is not added
    // either.
    clock = ev.relative ? clock + ev.time : ev.time;
    out.events.push_back(std::move(ev));
  }
  return errors.size() == before;
}

bool loadScript(const std::filesystem::path& file, InputScript& out, std::vector<std::string>& errors) {
  // A folder or a FIFO is refused: it would otherwise run as an empty script, or hang.
  std::string text, error;
  if (!readRegularFile(file, text, error)) {
    errors.push_back(file.string() + ": cannot read the script: " + error);
    return false;
  }
  return parseScript(text, file.string(), out, errors);
}

}  // namespace eg
