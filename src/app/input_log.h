#pragma once
// The input log of a run: what it started from (seed, scene, screen, advertising mode, the saved
// preferences) and every input event with its frame number and the frame times, so a replay of
// the log ends in exactly the same state. Text, one item a line:
//   earthguard-input-log 1
//   seed 42 | scene "Level_1" | size 1920 1080 | safe-area X Y W H | ads ok | developer 0
//   pref "Key" int 3 | pref "Key" float 1.5 | pref "Key" string "text"
//   begin
//   dt 0.0166666675                 from this frame on
//   <frame> key-down <id> | key-up <id> | down <finger> <x> <y> | move ... | up ... |
//           cancel <finger> | cancel-all | button-down <button> | button-up <button> |
//           pad-down <pad button> | pad-up <pad button>
//   truncated <frame>               the size limit was reached; nothing is logged after it
//   end <frames>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/file_write.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"

namespace eg {

class Game;
struct GameConfig;

struct InputLogStart {
  uint64_t seed = 0;
  std::string scene, adsMode;
  int width = 1920, height = 1080;
  std::optional<std::array<int, 4>> safeArea;
  bool developerMode = false;
  std::map<std::string, Prefs::Value> prefs;
};

struct InputLog {
  InputLogStart start;
  struct Frame {
    uint64_t frame = 0;
    float dt = 0;
    std::vector<InputEvent> events;
  };
  std::vector<Frame> frames;   // one entry per frame that changed its time or had events
  uint64_t length = 0;         // frames in the run
};

// Past this a log notes its truncation and logs no more events; a log larger than this and the
// lines of the frame that crossed it is not one the game wrote.
constexpr uint64_t kMaxInputLogBytes = 4u << 20;
constexpr uint64_t kMaxInputLogReadBytes = kMaxInputLogBytes + (1u << 20);
// The longest run a log may claim: a day of frames at 60 a second.
constexpr uint64_t kMaxInputLogFrames = 24ull * 3600 * 60;

// Reads a log; on a damaged line returns false with "FILE:LINE: what is wrong". Only a regular
// file of at most kMaxInputLogReadBytes is read.
bool readInputLog(const std::filesystem::path& file, InputLog& out, std::string& error);

// Writes the log of the running game as it goes, flushed once a second of frames; past
// kMaxInputLogBytes it notes the truncation and logs no more events.
class InputLogWriter {
 public:
  InputLogWriter(const std::filesystem::path& file, const InputLogStart& start);
  ~InputLogWriter();
  // False once the file could not be opened or a write failed; error() says why.
  bool ok() const { return out_.ok() && out_.isOpen(); }
  const std::string& error() const { return out_.error(); }
  // Hooks the game's input: every frame's events (and its time, when it changed) are written.
  void attach(Game& game);
  // Writes the end and closes the file; false when any write failed.
  bool finish(uint64_t frames);

 private:
  void line(const std::string& text);
  OutputFile out_;
  bool truncated_ = false, finished_ = false;
  uint64_t bytes_ = 0, sinceFlush_ = 0;
  float lastDt_ = -1;
  Game* game_ = nullptr;
};

// The start of the running game, for a log: its seed, scene, screen, mode and every saved key.
InputLogStart inputLogStartOf(Game& game, const GameConfig& config, const std::string& scene);

}  // namespace eg
