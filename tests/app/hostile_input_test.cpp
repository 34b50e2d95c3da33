// The real binary against what a hostile or unlucky user feeds it: bad options, scripts and
// replays that are not files or lie about their length, outputs that are FIFOs, devices, the
// saved game itself or a full disk. Every case ends at once with its code and a reason, never a
// crash, a hang or a silent success, and the saved game in the data folder is never changed.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "app_test_support.h"

namespace eg {
namespace {

namespace fs = std::filesystem;
using test::quoted;

// A player's saved game, with every key the first start would add already there.
const char* const kSavedGame =
    R"({"Character_1": 0, "Character_3": 1, "Credits": 123, "GameLanguage": "Russian", "NewChallenge": 1,)"
    R"( "NewSession": 1, "Progress": 5, "Selected": "Character_3", "soundOn": 0})";

// One run of the binary and what it must give. args is shell text, so paths in it go through
// quoted() and '' passes an empty argument.
struct Case {
  std::string name;
  std::string args;
  int code;            // the exit code wanted
  // Left empty when a run only has to succeed: find("") gives position 0, so the search in check()
  // passes on any output.
  std::string says;    // part of the output
  // Goes in front of "timeout 60" on the same shell line. The semicolon ends the ulimit command,
  // and timeout and the binary under it inherit the limit.
  std::string env;     // before the binary: "ulimit -f 1;", variables
};

// Gives a test its own temporary folder, with the saved game and its copy under data/ and two
// wrong kinds of file, "folder" and "fifo", beside it. check() compares the store after each run
// with the bytes read at construction.
class Hostile {
 public:
  Hostile() {
    fs::create_directories(data());
    dir_.write("data/prefs.json", kSavedGame);
    dir_.write("data/prefs.json.bak", kSavedGame);
    // Nothing here opens the other end of the FIFO, so a plain blocking open of it would wait
    // until timeout ends the run with 124.
    fs::create_directories(dir_ / "folder");
    ::mkfifo((dir_ / "fifo").c_str(), 0600);
    // Must stay last: a snapshot taken before both files are written would differ from every later
    // one.
    saved_ = savedGame();
  }
  const test::TempDir& dir() const { return dir_; }
  fs::path data() const { return dir_ / "data"; }
  std::string q(const std::string& name) const { return quoted(dir_ / name); }
  // A sparse file of that many bytes after the text.
  std::string big(const std::string& name, const std::string& text, uintmax_t bytes) const {
    dir_.write(name, text);
    // The added bytes read as zeros after the text, so a big script or log still begins well and
    // its size is the reason left for refusing it.
    fs::resize_file(dir_ / name, bytes);
    return q(name);
  }
  // A headless run on the empty fixture scene with the saved game, a few frames.
  std::string run(const std::string& more) const {
    // more comes last, so an option in it can follow one set here. The unknown scene case depends
    // on this: its second --scene must win over empty.json.
    return "--headless --frames 3 --data-dir " + quoted(data()) + " --scene " +
           quoted(fs::path(EG_TEST_FIXTURES) / "empty.json") + " " + more;
  }
  // Every file of the store, as bytes: what "the saved game" is.
  std::string savedGame() const {
    // Only names starting with "prefs" count: a capture in the data folder does not matter, but an
    // extra prefs file left beside the two does.
    std::string all;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(data(), ec))
      if (e.path().filename().string().starts_with("prefs"))
        all += e.path().filename().string() + "=" + test::readFile(e.path()) + "\n";
    return all;
  }
  void expectUntouched(const std::string& label) const { EXPECT_EQ(savedGame(), saved_) << label; }

  // Cases run in order in one folder, so a later one may read what an earlier one wrote. A failed
  // expectation does not stop the rest.
  void check(const std::vector<Case>& cases) const {
    for (const Case& c : cases) {
      // A hang becomes exit 124; a crash a code above 128 or -1.
      auto r = test::runBinary(c.args, c.env + " timeout 60");
      EXPECT_EQ(r.code, c.code) << c.name << ": " << c.args << "\n" << r.output;
      EXPECT_NE(r.output.find(c.says), std::string::npos) << c.name << ": wanted \"" << c.says << "\"\n" << r.output;
      expectUntouched(c.name);
    }
  }

 private:
  test::TempDir dir_{"hostile"};
  std::string saved_;
};

TEST(HostileInput, CommandLinesExitWithTheUsage) {
  Hostile h;
  // This log is never written. Both replay cases must fail on the option given beside --replay,
  // with code 2, and not on a log that cannot be read.
  const std::string log = h.q("any.log");
  // Bad options exit with 2; the last line is well formed and exits with 1, because its scene does
  // not exist. Some numbers go past the type that must hold them: the long seed is above 2^64 - 1
  // (about 1.8e19), 1e999 above the largest double (about 1.8e308), 99999999999 above 2147483647
  // and 1.0e99 above the largest float (about 3.4e38).
  h.check({
      {"unknown option", "--bogus", 2, "unknown option \"--bogus\"\nusage: earthguard", ""},
      {"missing scene", "--scene --data-dir " + quoted(h.data()), 2, "--scene needs a value (NAME) before \"--data-dir\"", ""},
      {"missing folder at the end", "--headless --data-dir", 2, "--data-dir needs a value (DIR)", ""},
      {"negative seed", "--seed -1", 2, "--seed expects a whole number", ""},
      {"seed past 64 bits", "--seed 99999999999999999999999", 2, "--seed expects", ""},
      {"empty size", "--size 0x0", 2, "--size expects WxH", ""},
      {"size beyond a texture", "--size 99999x10", 2, "--size expects WxH", ""},
      {"three sides", "--size 10x10x10", 2, "--size expects WxH", ""},
      {"short safe area", "--safe-area 1,2,3", 2, "--safe-area expects", ""},
      {"seconds not a number", "--seconds nan", 2, "--seconds expects", ""},
      {"seconds past a double", "--seconds 1e999", 2, "--seconds expects", ""},
      {"negative frames", "--frames -5", 2, "--frames expects", ""},
      {"both lengths", "--frames 5 --seconds 1", 2, "not both", ""},
      {"pref without a key", "--pref =3", 2, "--pref needs a key", ""},
      {"pref past an int", "--pref Credits=99999999999", 2, "does not fit an integer", ""},
      {"pref past a float", "--pref Volume=1.0e99", 2, "does not fit a float", ""},
      {"unknown ads mode", "--ads sometimes", 2, "--ads expects", ""},
      {"replay with a scene", "--replay " + log + " --scene Menu", 2, "--replay takes", ""},
      {"replay with a pref", "--replay " + log + " --pref Credits=1", 2, "not from --pref", ""},
      {"empty scene", "--scene ''", 2, "--scene expects a scene name", ""},
      {"empty script", "--script ''", 2, "--script expects a script file", ""},
      {"a single dash", "-x", 2, "unknown option \"-x\"", ""},
      {"an empty argument", "''", 2, "unknown option \"\"", ""},
      {"a value glued on", "--headless=1", 2, "unknown option \"--headless=1\"", ""},
      {"an unknown scene", h.run("") + " --scene No_Such_Scene", 1, "unknown scene \"No_Such_Scene\"", ""},
  });
}

TEST(HostileInput, ScriptsThatAreNotScriptsAreRefused) {
  Hostile h;
  h.dir().write("bad.txt", "0 key D down\n1 key D sideways\n");
  h.dir().write("quote.txt", "0 tap \"Play Button\n");
  // The usual C and C++ number readers accept "nan", and a test such as time < 0 is false for it,
  // so it needs a refusal of its own.
  h.dir().write("nan.txt", "nan key D down\n");
  h.dir().write("negative.txt", "-1 key D down\n");
  // The length 9 keeps the bytes up to the second zero. Without it the string would end at its
  // first byte and the script would be an empty file.
  h.dir().write("garbage.txt", std::string("\x00\xff\xfe\x01 tap\x00\"", 9));
  h.dir().write("await.txt", "0 await \"Nobody Here\" 0.1\n");
  h.dir().write("shot_device.txt", "0.05 screenshot /dev/full\n");
  // The path goes in bare because no shell reads the script. A dump takes a single word, so a
  // temporary folder with a space in its path would break this line.
  h.dir().write("dump_fifo.txt", "0.05 dump " + (h.dir() / "fifo").string() + "\n");
  h.dir().write("dump_store.txt", "0.05 dump " + (h.data() / "prefs.json").string() + "\n");
  const std::string big = h.big("big.txt", "0 key D down\n", 9u << 20);
  h.check({
      {"a folder", h.run("--script " + h.q("folder")), 1, "cannot read the script: not a regular file", ""},
      {"a FIFO", h.run("--script " + h.q("fifo")), 1, "cannot read the script: not a regular file", ""},
      {"missing", h.run("--script " + h.q("missing.txt")), 1, "cannot read the script: no such file", ""},
      {"a device", h.run("--script /dev/zero"), 1, "cannot read the script: not a regular file", ""},
      {"too large", h.run("--script " + big), 1, "cannot read the script: larger than 8 MB", ""},
      {"a bad line", h.run("--script " + h.q("bad.txt")), 1, "bad.txt:2:", ""},
      {"an open quote", h.run("--script " + h.q("quote.txt")), 1, "quote.txt:1:", ""},
      {"a time that is not a number", h.run("--script " + h.q("nan.txt")), 1, "nan.txt:1:", ""},
      {"a time before the start", h.run("--script " + h.q("negative.txt")), 1, "negative.txt:1:", ""},
      {"binary garbage", h.run("--script " + h.q("garbage.txt")), 1, "garbage.txt:1:", ""},
      {"waiting for nobody", h.run("--script " + h.q("await.txt")), 1, "\"Nobody Here\"", ""},
      {"a screenshot to a device", h.run("--script " + h.q("shot_device.txt")), 1, "is a device, not a regular file", ""},
      {"a dump to a FIFO", h.run("--script " + h.q("dump_fifo.txt")), 1, "is a FIFO, not a regular file", ""},
      {"a dump over the saved game", h.run("--script " + h.q("dump_store.txt")), 1, "is the saved game's own file", ""},
  });
}

// A hand-written log of a run of the empty scene that started from another saved game.
std::string replayLog(const std::string& tail) {
  // All three prefs differ from kSavedGame: Progress is 4 and not 5, Credits 2 and not 123, the
  // language English and not Russian. A state dump therefore tells which store a run used. The
  // start lines are valid, so tail decides whether the log is accepted.
  return "earthguard-input-log 1\nseed 7\nscene \"" + (fs::path(EG_TEST_FIXTURES) / "empty.json").string() +
         "\"\nsize 640 360\ndeveloper 0\npref \"Progress\" int 4\npref \"Credits\" int 2\n"
         "pref \"GameLanguage\" string \"English\"\nbegin\n" + tail;
}

TEST(HostileInput, ReplaysThatAreNotLogsAreRefused) {
  Hostile h;
  const auto log = [&](const std::string& name, const std::string& text) { return h.q(h.dir().write(name, text).filename()); };
  const std::string data = " --data-dir " + quoted(h.data());
  h.check({
      {"a folder", "--headless --replay " + h.q("folder"), 1, "cannot read the input log: not a regular file", ""},
      {"a FIFO", "--headless --replay " + h.q("fifo"), 1, "cannot read the input log: not a regular file", ""},
      {"a device", "--headless --replay /dev/zero", 1, "cannot read the input log: not a regular file", ""},
      {"missing", "--headless --replay " + h.q("missing.log"), 1, "cannot read the input log: no such file", ""},
      {"too large", "--headless --replay " + h.big("big.log", replayLog(""), 6u << 20), 1, "larger than 5 MB", ""},
      {"empty", "--headless --replay " + log("empty.log", ""), 1, "ends before \"begin\"", ""},
      {"another format", "--headless --replay " + log("other.log", "earthguard-input-log 2\n"), 1, "not an input log", ""},
      {"two billion frames", "--headless --replay " + log("long.log", replayLog("end 2000000000\n")), 1,
       "end expects a frame count up to 5184000", ""},
      {"a frame far away", "--headless --replay " + log("far.log", replayLog("1000000000000000000 key-down 3\n")), 1,
       "past the longest run", ""},
      {"an end before its events", "--headless --replay " + log("early.log", replayLog("10 key-down 3\nend 3\n")), 1,
       "end 3 comes before frame 10", ""},
      {"frames going back", "--headless --replay " + log("back.log", replayLog("10 key-down 3\n4 key-up 3\nend 20\n")), 1,
       "comes after frame 10", ""},
      {"a time step of five seconds", "--headless --replay " + log("dt.log", replayLog("dt 5 0\nend 3\n")), 1,
       "dt expects seconds from 0 to 1", ""},
      {"no screen", "--headless --replay " + log("size.log", "earthguard-input-log 1\nsize 0 0\nbegin\nend 1\n"), 1,
       "malformed start line", ""},
      {"an unknown scene", "--headless --replay " + log("scene.log", "earthguard-input-log 1\nscene \"Nowhere\"\nbegin\nend 1\n"),
       1, "unknown scene \"Nowhere\"", ""},
      {"binary garbage", "--headless --replay " + log("garbage.log", std::string("earthguard-input-log 1\n\x01\xff\"", 26)), 1,
       "garbage.log:2:", ""},
      {"with the saved game's folder", "--headless --replay " + log("good.log", replayLog("end 10\n")) + data +
       " --dump-state " + h.q("replayed.json"), 0, "", ""},
  });
  // The replay played from the log's saved game, not the player's, and left the player's alone.
  auto dump = nlohmann::json::parse(test::readFile(h.dir() / "replayed.json"), nullptr, false);
  ASSERT_TRUE(dump.is_object());
  EXPECT_EQ(dump["prefs"]["Progress"], 4);
  EXPECT_EQ(dump["prefs"]["Credits"], 2);
  // The saved game has this key and the log does not: the log's prefs replace the player's and are
  // not merged into them.
  EXPECT_FALSE(dump["prefs"].contains("Character_3"));
}

TEST(HostileInput, OutputsThatCannotBeWrittenFailTheRun) {
  Hostile h;
  const std::string store = quoted(h.data() / "prefs.json"), backup = quoted(h.data() / "prefs.json.bak");
  // No file may grow: every write fails. The game ignores SIGXFSZ itself, so the write reports
  // the failure instead of the signal killing it.
  const std::string small = "ulimit -f 0;";
  // The hero's O key saves a capture in the data folder; there a FIFO has taken its name.
  ::mkfifo((h.data() / "Screenshot_1.png").c_str(), 0600);
  // At 60 frames a second the key goes down at frame 12 and up at frame 18, inside the 30 frames
  // of the run below. The three frames of run() would end before the press.
  h.dir().write("capture.txt", "0.2 key O down\n0.3 key O up\n");
  const std::string hero = "--headless --profile --frames 30 --script " + h.q("capture.txt") + " --scene " +
                           quoted(fs::path(EG_TEST_FIXTURES) / "ground_test.json");
  // A target of the wrong kind, or the store or its copy, is refused by name; under small the
  // target is an ordinary path and the write itself fails. The two O key cases keep their causes
  // apart: data2 holds no FIFO, so only the limit can fail the capture there, and the data folder
  // has the FIFO but no limit.
  h.check({
      {"screenshot to a full device", h.run("--screenshot /dev/full"), 1, "/dev/full is a device, not a regular file", ""},
      {"screenshot to a FIFO", h.run("--screenshot " + h.q("fifo")), 1, "is a FIFO, not a regular file", ""},
      {"screenshot to a folder", h.run("--screenshot " + h.q("folder")), 1, "is a folder, not a regular file", ""},
      {"screenshot over the saved game", h.run("--screenshot " + store), 1, "is the saved game's own file", ""},
      {"screenshot past the size limit", h.run("--screenshot " + h.q("big.png")), 1, "File too large", small},
      {"state dump to a full device", h.run("--dump-state /dev/full"), 1, "is a device", ""},
      {"state dump to a FIFO", h.run("--dump-state " + h.q("fifo")), 1, "is a FIFO", ""},
      {"state dump over the saved game", h.run("--dump-state " + store), 1, "is the saved game's own file", ""},
      {"state dump over its copy", h.run("--dump-state " + backup), 1, "is the saved game's own file", ""},
      {"record to a FIFO", h.run("--record " + h.q("fifo")), 1, "--record " + (h.dir() / "fifo").string() + " is a FIFO", ""},
      {"record to the null device", h.run("--record /dev/null"), 1, "is a device", ""},
      {"record over the saved game", h.run("--record " + backup), 1, "is the saved game's own file", ""},
      {"record past the size limit", h.run("--record " + h.q("big.log")), 1, "cannot write the input log", small},
      {"the O key's capture past the size limit", hero + " --data-dir " + quoted(h.dir() / "data2"), 1,
       "1 screen capture could not be saved", small},
      {"the O key's capture onto a FIFO", hero + " --data-dir " + quoted(h.data()), 1, "1 screen capture could not be saved", ""},
  });
  EXPECT_FALSE(fs::exists(h.dir() / "big.png")) << "half a PNG passes for a whole one";
}

// Runs that only read the saved game and write their outputs elsewhere leave it as it was.
TEST(HostileInput, ReplaysDumpsScreenshotsAndRecordsLeaveTheSavedGameAlone) {
  Hostile h;
  h.dir().write("good.log", replayLog("end 10\n"));
  // The order matters: "record" writes out.log, and the last case replays it. Both replays use the
  // player's own data folder, where saving the log's prefs would change the store.
  h.check({
      {"dump", h.run("--dump-state " + h.q("out.json")), 0, "", ""},
      {"screenshot", h.run("--screenshot " + h.q("out.png")), 0, "", ""},
      {"record", h.run("--record " + h.q("out.log")), 0, "", ""},
      {"replay into the saved game's folder", "--headless --replay " + h.q("good.log") + " --data-dir " + quoted(h.data()), 0,
       "", ""},
      {"replay of the recorded run there", "--headless --replay " + h.q("out.log") + " --data-dir " + quoted(h.data()) +
       " --screenshot " + h.q("again.png"), 0, "", ""},
  });
  EXPECT_GT(fs::file_size(h.dir() / "out.png"), 1000u);
  EXPECT_NE(test::readFile(h.dir() / "out.log").find("end 3"), std::string::npos);
}

// A damaged store never stops the game: it starts, and from the last good copy when there is one.
TEST(HostileInput, ADamagedStoreStillStarts) {
  struct StoreCase { const char* name; std::function<void(const Hostile&)> damage; bool keepsGame; };
  // All but the last case spoil prefs.json alone. The folder and the FIFO need the file removed
  // first, since neither can be created over an existing one. The int case is well-formed JSON,
  // yet a value out of range must still send the game to the copy.
  const StoreCase cases[] = {
      {"garbage", [](const Hostile& h) { h.dir().write("data/prefs.json", "\x01\xff{{{"); }, true},
      {"a folder", [](const Hostile& h) { fs::remove(h.data() / "prefs.json"); fs::create_directories(h.data() / "prefs.json"); }, true},
      {"a FIFO", [](const Hostile& h) { fs::remove(h.data() / "prefs.json"); ::mkfifo((h.data() / "prefs.json").c_str(), 0600); }, true},
      {"too large", [](const Hostile& h) { fs::resize_file(h.data() / "prefs.json", 3u << 20); }, true},
      {"a number past an int", [](const Hostile& h) { h.dir().write("data/prefs.json", R"({"Credits": 99999999999})"); }, true},
      {"both copies garbage", [](const Hostile& h) {
         h.dir().write("data/prefs.json", "[");
         h.dir().write("data/prefs.json.bak", "]");
       }, false},
  };
  for (auto& c : cases) {
    Hostile h;
    c.damage(h);
    // Not run through check(): the damage alone already makes the store differ from the
    // constructor's snapshot.
    auto r = test::runBinary(h.run("--dump-state " + h.q("dump.json")), "timeout 60");
    EXPECT_EQ(r.code, 0) << c.name << "\n" << r.output;
    auto dump = nlohmann::json::parse(test::readFile(h.dir() / "dump.json"), nullptr, false);
    ASSERT_TRUE(dump.is_object()) << c.name << "\n" << r.output;
    // 123 can only come from the copy. -1 is the default for an absent key, so with both copies
    // spoiled Credits must be missing from the dump, not 0.
    EXPECT_EQ(dump["prefs"].value("Credits", -1), c.keepsGame ? 123 : -1) << c.name;
  }
  // A data folder that is a file: nothing can be saved, and the game still runs.
  Hostile h;
  // No file can be created below a regular file, so every save to this "folder" fails. Exit 0 is
  // still wanted, unlike for an output asked for by an option, whose failure gives 1.
  h.dir().write("plain", "x");
  auto r = test::runBinary("--headless --frames 3 --data-dir " + h.q("plain") + " --scene Menu", "timeout 60");
  EXPECT_EQ(r.code, 0) << r.output;
}

}  // namespace
}  // namespace eg
