#pragma once
// Timed input scripts: one event per line, "<t> <event>", t in seconds of unscaled run time since
// the start, or "+t" after the previous event.
//   key <A|D|W|S|Space|Keypad0|Keypad1|O|Escape|Enter> down|up
//   touch <id> down|move|up <x> <y>      x, y: fractions of the screen from the top-left
//   tap "<object name>"                  pressed over the object, lifted on the next frame
//   hold "<object name>" <seconds>
//   await "<object name>" <timeout>      later events wait until that object is active (and visible)
//   window focus-lost|focus-gained       what the window sends when the player looks away and back
//   screenshot <file.png>
//   dump <file.json>
// Lines starting with # and blank lines are ignored.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/base/math.h"

namespace eg {

enum class ScriptAction { Key, Touch, Tap, Hold, Await, Screenshot, Dump, Window };
enum class TouchAction { Down, Move, Up };

struct ScriptEvent {
  int line = 0;
  double time = 0;          // seconds; after the previous event when relative
  bool relative = false;
  ScriptAction action = ScriptAction::Key;
  Key key = Key::A;         // key
  bool down = false;        // key; for window: focus-lost
  int finger = 0;           // touch
  TouchAction touch = TouchAction::Down;
  Vec2 at;                  // touch, screen fractions
  std::string text;         // object name (tap, hold, await) or file (screenshot, dump)
  double seconds = 0;       // hold length, await timeout
};

struct InputScript {
  std::string label;        // file name, for messages
  std::vector<ScriptEvent> events;
  bool has(ScriptAction a) const;
  int highestFinger() const;   // of script touches; -1 without any
};

// Parses every line; each bad line adds "label:line: message" to errors. True when none.
bool parseScript(std::string_view text, const std::string& label, InputScript& out,
                 std::vector<std::string>& errors);
bool loadScript(const std::filesystem::path& file, InputScript& out, std::vector<std::string>& errors);

}  // namespace eg
