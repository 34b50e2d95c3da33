/*
 * Writes a run's input to a text log, one record per line, and reads such a log back for replay.
 * The writer's constructor puts down the start settings up to "begin"; attach then hooks the frame
 * callback and the input recorder, which share one output, a byte count and the truncated and
 * finished flags, and finish adds the closing line. Reading loads the file whole, and LogReader
 * splits each line into words and fills an InputLog, with frame numbers that may repeat but not
 * fall. Both directions use kTypes and bare, so a change there alters what is written and what is
 * accepted alike.
 */
#include "app/input_log.h"

#include <cinttypes>
#include <cstdio>
#include <sstream>

#include "platform/assets/file_read.h"
#include "platform/services/loop.h"

namespace eg {

namespace {

// The names are the words in the file, so renaming one makes existing logs unreadable. position
// marks the events that carry x and y after their id.
struct TypeName { InputEvent::Type type; const char* name; bool position; };
constexpr TypeName kTypes[] = {
    {InputEvent::Type::Down, "down", true},          {InputEvent::Type::Move, "move", true},
    {InputEvent::Type::Up, "up", true},              {InputEvent::Type::Cancel, "cancel", false},
    {InputEvent::Type::CancelAll, "cancel-all", false}, {InputEvent::Type::KeyDown, "key-down", false},
    {InputEvent::Type::KeyUp, "key-up", false},      {InputEvent::Type::ButtonDown, "button-down", false},
    {InputEvent::Type::ButtonUp, "button-up", false},   {InputEvent::Type::PadDown, "pad-down", false},
    {InputEvent::Type::PadUp, "pad-up", false},      {InputEvent::Type::FocusLost, "focus-lost", false},
    {InputEvent::Type::FocusGained, "focus-gained", false},
};

// Events that carry neither an id nor a place.
bool bare(InputEvent::Type t) {
  return t == InputEvent::Type::CancelAll || t == InputEvent::Type::FocusLost || t == InputEvent::Type::FocusGained;
}

// Nine significant digits give every float back exactly.
std::string num(float v) {
  // The longest results, such as -1.17549435e-38, take 15 characters, so the buffer has room to
  // spare.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", double(v));
  return buf;
}

// A raw newline would split the record in two, so it becomes a backslash and an n; words undoes
// this and the other escapes.
std::string quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') { out += "\\n"; continue; }
    out += c;
  }
  return out + "\"";
}

// Words of a line; a quoted word may hold spaces and \" \\ \n escapes.
bool words(const std::string& line, std::vector<std::string>& out) {
  out.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') { ++i; continue; }
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') { closed = true; break; }
        // A backslash that ends the line has nothing to escape: it is kept as it is, and the line
        // then fails as unclosed.
        if (c == '\\' && i < line.size()) {
          char e = line[i++];
          w += e == 'n' ? '\n' : e;
        } else {
          w += c;
        }
      }
      if (!closed) return false;
    } else {
      while (i < line.size() && line[i] != ' ') w += line[i++];
    }
    // An empty quoted word is kept, so a pref with an empty string still has its four words.
    out.push_back(std::move(w));
  }
  return true;
}

// The whole word must be a number: "12x" fails because end stops at the x. A value beyond long
// long comes back as the nearest limit, which toInt's range check refuses.
bool toInt64(const std::string& s, long long& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtoll(s.c_str(), &end, 10);
  return end && *end == 0;
}
bool toInt(const std::string& s, int& v) {
  long long l = 0;
  if (!toInt64(s, l) || l < INT32_MIN || l > INT32_MAX) return false;
  v = int(l);
  return true;
}
bool toFloat(const std::string& s, float& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtof(s.c_str(), &end);
  return end && *end == 0;
}

}  // namespace

// Takes the prefs as they stand at the call. GameRun calls it after the --pref values are applied
// and before the scene loads, so the log holds what the scene starts from.
InputLogStart inputLogStartOf(Game& game, const GameConfig& config, const std::string& scene) {
  InputLogStart s;
  s.seed = config.seed.value_or(0);
  s.scene = scene;
  s.adsMode = config.adsMode;
  s.width = config.width;
  s.height = config.height;
  s.safeArea = config.safeArea;
  s.developerMode = config.developerMode;
  s.prefs = game.prefs().values();
  return s;
}

// ---------------------------------------------------------------- writing

InputLogWriter::InputLogWriter(const std::filesystem::path& file, const InputLogStart& s) {
  if (!out_.open(file)) return;
  line("earthguard-input-log 1");
  line("seed " + std::to_string(s.seed));
  line("scene " + quote(s.scene));
  line("size " + std::to_string(s.width) + " " + std::to_string(s.height));
  if (s.safeArea) {
    auto& a = *s.safeArea;
    line("safe-area " + std::to_string(a[0]) + " " + std::to_string(a[1]) + " " + std::to_string(a[2]) + " " + std::to_string(a[3]));
  }
  if (!s.adsMode.empty()) line("ads " + s.adsMode);
  line(std::string("developer ") + (s.developerMode ? "1" : "0"));
  for (auto& [key, value] : s.prefs) {
    if (auto* i = std::get_if<int>(&value)) line("pref " + quote(key) + " int " + std::to_string(*i));
    else if (auto* f = std::get_if<float>(&value)) line("pref " + quote(key) + " float " + num(*f));
    else line("pref " + quote(key) + " string " + quote(std::get<std::string>(value)));
  }
  line("begin");
  // Without "begin" the reader refuses a log, so the start goes out at once and a run that stops
  // early still leaves one that can be read.
  out_.flush();
}

// The recorder captures this and must not outlive the writer, so the game has to be alive here.
// The frame callback stays in place, so no frame may run afterwards.
InputLogWriter::~InputLogWriter() {
  if (game_) {
    game_->input().recorder = nullptr;
  }
}

void InputLogWriter::line(const std::string& text) {
  out_.write(text);
  out_.write("\n");
  bytes_ += text.size() + 1;
}

void InputLogWriter::attach(Game& game) {
  if (!ok()) return;
  game_ = &game;
  auto before = game.beforeFrame;
  // The callback found at attach time is kept and runs first. A driver that later replaces
  // beforeFrame without calling the old one would stop the dt lines and the regular flush.
  game.beforeFrame = [this, before](Game& g) {
    if (before) before(g);
    if (truncated_ || finished_) return;
    const float dt = g.time().unscaledFrameTime();
    // Only a change is written, as the reader carries the last frame time forward. Times of 0.016,
    // 0.016 and 0.02 at frames 10, 11 and 12 add nothing for 11 and "dt 0.0199999996 12" for 12.
    if (dt != lastDt_) {
      lastDt_ = dt;
      line("dt " + num(dt) + " " + std::to_string(g.time().frameCount()));
    }
    if (++sinceFlush_ >= 60) {
      sinceFlush_ = 0;
      out_.flush();   // a crash keeps all but the last second
    }
  };
  game.input().recorder = [this, &game](const std::vector<InputEvent>& events, size_t from) {
    if (truncated_ || finished_) return;
    const std::string frame = std::to_string(game.time().frameCount());
    for (size_t i = from; i < events.size(); ++i) {
      const InputEvent& e = events[i];
      for (const TypeName& t : kTypes) {
        if (t.type != e.type) continue;
        std::string l = frame + " " + t.name;
        if (!bare(e.type)) l += " " + std::to_string(e.id);
        if (t.position) l += " " + num(e.pos.x) + " " + num(e.pos.y);
        line(l);
      }
    }
    // The size is tested after a whole batch, so the file can pass the limit by that batch, the dt
    // lines since the one before and this closing line.
    if (bytes_ > kMaxInputLogBytes) {
      truncated_ = true;
      line("truncated " + frame);
      out_.flush();
    }
  };
}

// The flag is set first, so neither hook adds text after the end, which the reader would refuse. A
// truncated log already has its closing line and gets no second one.
bool InputLogWriter::finish(uint64_t frames) {
  if (!out_.isOpen()) return false;
  if (!finished_) {
    finished_ = true;
    if (!truncated_) line("end " + std::to_string(frames));
  }
  return out_.close();
}

// ---------------------------------------------------------------- reading

namespace {

// Reads a log a line at a time, each kind of line by its own reader; the first fault is named
// with its file and line.
class LogReader {
 public:
  LogReader(const std::filesystem::path& file, InputLog& out, std::string& error) : file_(file), out_(out), error_(error) {}

  bool read(std::istream& in) {
    std::string text;
    while (std::getline(in, text)) {
      ++n_;
      if (!text.empty() && text.back() == '\r') text.pop_back();
      if (text.empty()) continue;
      if (!words(text, w_) || w_.empty()) return fail("unclosed quote");
      if (n_ == 1) {
        if (text != "earthguard-input-log 1") return fail("not an input log of this game (expected \"earthguard-input-log 1\")");
        continue;
      }
      if (ended_) return fail("text after the end");
      const std::string& k = w_[0];
      // Until "begin" each line is a start line, in whatever order; a dt or event line there is an
      // error.
      const bool ok = !begun_ ? startLine(text) : k == "dt" ? dtLine() : k == "end" || k == "truncated" ? endLine() : eventLine(text);
      if (!ok) return false;
    }
    if (!begun_) {
      // The missing line is reported one past the last one read.
      ++n_;
      return fail("the log ends before \"begin\"");
    }
    // A log cut short (the game stopped without closing it) plays up to its last frame.
    if (!ended_) out_.length = lastFrame_ + 1;
    return true;
  }

 private:
  bool fail(const std::string& what) {
    error_ = file_.string() + ":" + std::to_string(n_) + ": " + what;
    return false;
  }

  // Gives the entry for frame f, opening it with the current frame time if needed. Looking at the
  // last entry is enough because callers refuse falling frame numbers. Frames without a line get
  // no entry: events at 5, 5 and 9 make two. The reference holds only until the next entry is
  // added.
  InputLog::Frame& frameAt(uint64_t f) {
    if (out_.frames.empty() || out_.frames.back().frame != f) out_.frames.push_back({f, dt_, {}});
    return out_.frames.back();
  }

  // Before "begin": the run's seed, scene, size, safe area, ads, developer switch and store.
  bool startLine(const std::string& text) {
    const std::vector<std::string>& w = w_;
    const std::string& k = w[0];
    InputLogStart& s = out_.start;
    long long v = 0;
    // Each test parses while it checks, and a line that fails falls through to the error at the
    // bottom. The size branch is empty because toInt has already stored both numbers.
    if (k == "seed" && w.size() == 2 && toInt64(w[1], v) && v >= 0) s.seed = uint64_t(v);
    else if (k == "scene" && w.size() == 2) s.scene = w[1];
    else if (k == "size" && w.size() == 3 && toInt(w[1], s.width) && toInt(w[2], s.height) && s.width > 0 && s.height > 0) {}
    else if (k == "safe-area" && w.size() == 5) {
      std::array<int, 4> a{};
      for (int i = 0; i < 4; ++i)
        if (!toInt(w[size_t(i) + 1], a[size_t(i)])) return fail("safe-area expects four whole numbers");
      s.safeArea = a;
    } else if (k == "ads" && w.size() == 2) s.adsMode = w[1];
    else if (k == "developer" && w.size() == 2 && (w[1] == "0" || w[1] == "1")) s.developerMode = w[1] == "1";
    else if (k == "pref" && w.size() == 4) {
      // The type word picks which kind of value is stored, and restoreRecordedPrefs chooses
      // setInt, setFloat or setString by it, so 1 as int and 1 as float stay different.
      int i = 0;
      float f = 0;
      if (w[2] == "int" && toInt(w[3], i)) s.prefs[w[1]] = i;
      else if (w[2] == "float" && toFloat(w[3], f)) s.prefs[w[1]] = f;
      else if (w[2] == "string") s.prefs[w[1]] = w[3];
      else return fail("pref expects \"KEY\" int|float|string VALUE");
    } else if (k == "begin" && w.size() == 1) begun_ = true;
    else return fail("unknown or malformed start line \"" + text + "\"");
    return true;
  }

  // "dt SECONDS FRAME": the frame time from that frame on.
  bool dtLine() {
    const std::vector<std::string>& w = w_;
    long long f = 0;
    // The range is tested as a negation so that "nan", which toFloat accepts, is refused too.
    if (w.size() != 3 || !toFloat(w[1], dt_) || !(dt_ >= 0 && dt_ <= 1) || !toInt64(w[2], f) || f < 0 ||
        uint64_t(f) > kMaxInputLogFrames)
      return fail("dt expects seconds from 0 to 1 and a frame number up to " + std::to_string(kMaxInputLogFrames));
    if (uint64_t(f) < lastFrame_) return fail("frame " + w[2] + " comes after frame " + std::to_string(lastFrame_));
    lastFrame_ = uint64_t(f);
    // Set outright, since frameAt applies dt_ only to a new entry and an event may already have
    // opened this frame with the old time.
    frameAt(lastFrame_).dt = dt_;
    return true;
  }

  // "end FRAMES" or "truncated FRAMES": the run's length.
  bool endLine() {
    const std::vector<std::string>& w = w_;
    const std::string& k = w[0];
    long long f = 0;
    if (w.size() != 2 || !toInt64(w[1], f) || f < 0 || uint64_t(f) > kMaxInputLogFrames)
      return fail(k + " expects a frame count up to " + std::to_string(kMaxInputLogFrames) + " (a day at 60 frames a second)");
    if (uint64_t(f) < lastFrame_) return fail(k + " " + w[1] + " comes before frame " + std::to_string(lastFrame_));
    out_.length = uint64_t(f);
    ended_ = true;
    return true;
  }

  // "FRAME EVENT [ID [X Y]]": one input event in its frame.
  bool eventLine(const std::string& text) {
    const std::vector<std::string>& w = w_;
    const std::string& k = w[0];
    long long f = 0;
    if (!toInt64(k, f) || f < 0 || w.size() < 2) return fail("expected a frame number and an event, got \"" + text + "\"");
    if (uint64_t(f) > kMaxInputLogFrames) return fail("frame " + k + " is past the longest run a log may hold");
    if (uint64_t(f) < lastFrame_) return fail("frame " + k + " comes after frame " + std::to_string(lastFrame_));
    lastFrame_ = uint64_t(f);
    const TypeName* type = nullptr;
    for (const TypeName& t : kTypes)
      if (w[1] == t.name) type = &t;
    if (!type) return fail("unknown event \"" + w[1] + "\"");
    InputEvent e;
    e.type = type->type;
    // Counts the frame and the name as well: "12 cancel-all" has two words, "12 key-down 4" three
    // and "12 down 0 3.5 4" five. The message takes those two off again.
    const size_t want = bare(type->type) ? 2 : type->position ? 5 : 3;
    if (w.size() != want) return fail(w[1] + " expects " + std::to_string(want - 2) + " values");
    if (want >= 3 && !toInt(w[2], e.id)) return fail(w[1] + ": \"" + w[2] + "\" is not a whole number");
    if (want == 5 && (!toFloat(w[3], e.pos.x) || !toFloat(w[4], e.pos.y))) return fail(w[1] + ": the position is not two numbers");
    frameAt(lastFrame_).events.push_back(e);
    return true;
  }

  // References to the caller's objects, so a reader must not outlive them.
  const std::filesystem::path& file_;
  InputLog& out_;
  std::string& error_;
  std::vector<std::string> w_;    // the words of the line being read
  int n_ = 0;                     // its number, from 1
  bool begun_ = false, ended_ = false;
  // The frame time in force until the first dt line.
  float dt_ = 1.0f / 60.0f;
  // The latest frame named by a dt or event line; later lines may repeat it but not go below it.
  uint64_t lastFrame_ = 0;
};

}  // namespace

bool readInputLog(const std::filesystem::path& file, InputLog& out, std::string& error) {
  // Cleared first so nothing of an earlier log remains. A fault further down leaves it partly
  // filled, so it is of use only when the result is true.
  out = InputLog{};
  std::string all, why;
  if (!readRegularFile(file, all, why, kMaxInputLogReadBytes)) {
    error = file.string() + ": cannot read the input log: " + why;
    return false;
  }
  std::istringstream in(std::move(all));
  return LogReader(file, out, error).read(in);
}

}  // namespace eg
