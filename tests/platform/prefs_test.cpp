/*
 * Checks the Prefs key-value store from outside, through its setters and getters and through the
 * files prefs.json, .bak, .tmp and .bad that it leaves in its folder. Most tests write with one
 * Prefs, let it go out of scope and open a second on the same folder, so what they compare has
 * really passed through the disk. LogCapture counts the lines logged meanwhile, since a healthy
 * open must be silent and a recovery must log one error. Two parameterized suites feed in damaged
 * files and blocked writes. The last test forks a writer, kills it at random moments and compares
 * the reopened counter with the values it acknowledged through a pipe.
 */
#include "platform/store/prefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "support/temp_dir.h"

namespace eg {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Values = std::map<std::string, Prefs::Value>;

// The parent folder must exist, as ofstream does not create it. ASSERT_TRUE needs a void function,
// and its failure ends only this helper, not the calling test.
void writeText(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  ASSERT_TRUE(out.good()) << file;
}

// A missing file reads as an empty string rather than failing here; a json::parse of the result
// would then throw.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Bare names in a set, so comparisons do not depend on the order in which the system lists the
// folder. Throws if the folder is missing.
std::set<std::string> filesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

// += appends to the file name without a separator, giving prefs.json.bak; operator/ would give a
// path below prefs.json.
fs::path sibling(const fs::path& file, const char* suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// Each test gets its own folder under the system temp dir, removed afterwards.
class PrefsTest : public ::testing::Test {
 protected:
  // Some tests take permissions away; the folder can only go once they are back.
  void TearDown() override {
    // With ec, a folder that cannot be opened ends the walk instead of throwing. An entry is
    // visited before the iterator steps into it, so a locked folder gets its permissions back
    // before it is walked. TearDown runs before root_ is destroyed.
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(root_.path(), ec))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  // Worked out on each call, so a test that reassigns dir_ gets the matching path.
  fs::path file() const { return dir_ / "prefs.json"; }

  // Must stay declared before dir_, whose initializer uses it.
  test::TempDir root_{"prefs"};
  // Not created here: Prefs makes it on opening, and a test that plants files first must create it
  // itself.
  fs::path dir_ = root_ / "store";
};

// ---- Values and their types

TEST_F(PrefsTest, EveryTypeRoundTripsExactlyThroughTheFile) {
  const Values written = {
      {"IntZero", 0},
      {"IntNegative", -1},
      {"IntMin", INT_MIN},
      {"IntMax", INT_MAX},
      {"FloatTenth", 0.1f},
      {"FloatWhole", 2.0f},  // must stay a float, not turn into the int 2
      {"FloatNegZero", -0.0f},
      {"FloatHuge", 1e20f},
      {"FloatMax", std::numeric_limits<float>::max()},
      {"FloatMinNormal", std::numeric_limits<float>::min()},
      {"FloatDenormal", std::numeric_limits<float>::denorm_min()},
      {"FloatOdd", -123.456f},
      {"FloatBigWhole", 16777216.0f},
      {"TextEmpty", std::string()},
      {"TextEscapes", std::string("Ana \"Ace\" O'Neil\n\\ \t {}")},
      {"TextUnicode", std::string("\xc3\x9c" "berflieger \xf0\x9f\x9a\x80")},
      {"\xc3\xa9quipe key", std::string("unicode keys too")},
  };
  {
    Prefs prefs(dir_);
    for (auto& [key, value] : written) {
      // Picks the setter from the type held in the variant. decay_t strips the const reference,
      // without which neither is_same test would match. The key is captured as k because C++17
      // does not let a lambda capture a structured binding directly.
      bool ok = std::visit(
          [&, k = key](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) return prefs.setInt(k, v);
            else if constexpr (std::is_same_v<T, float>) return prefs.setFloat(k, v);
            else return prefs.setString(k, v);
          },
          value);
      EXPECT_TRUE(ok) << key;
    }
  }

  // Starts before the reopen, so that anything logged while loading is seen.
  LogCapture log;
  Prefs reopened(dir_);
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(reopened.values().size(), written.size());
  for (auto& [key, value] : written) {
    ASSERT_TRUE(reopened.hasKey(key)) << key;
    const Prefs::Value& got = reopened.values().at(key);
    // Must be an ASSERT: std::get<float> below would throw if a float had come back as an int.
    ASSERT_EQ(got.index(), value.index()) << key << " changed type";
    if (auto* f = std::get_if<float>(&value)) {
      float g = std::get<float>(got);
      // Compares bits because == treats -0.0f and 0.0f as equal and would miss a lost sign.
      EXPECT_EQ(std::memcmp(&g, f, sizeof g), 0) << key << ": " << g << " != " << *f;
    } else {
      EXPECT_EQ(got, value) << key;
    }
  }

  // The file holds the game's keys and nothing else, each with its JSON kind.
  json onDisk = json::parse(readText(file()));
  // The JSON library finds 2 and 2.0 equal, so this comparison alone cannot show a float written
  // as an integer; the switch below checks the kind of each number.
  EXPECT_EQ(onDisk, reopened.toJson());
  ASSERT_EQ(onDisk.size(), written.size());
  for (auto& [key, value] : written) {
    const json& v = onDisk.at(key);
    switch (value.index()) {
      case 0: EXPECT_TRUE(v.is_number_integer()) << key; break;
      case 1: EXPECT_TRUE(v.is_number_float()) << key; break;
      case 2: EXPECT_TRUE(v.is_string()) << key; break;
    }
  }
}

TEST_F(PrefsTest, ReadsConvertOnlyWhereAPlayerWouldExpect) {
  // Without a folder the store lives in memory only.
  Prefs prefs;
  prefs.setInt("Coins", 7);
  prefs.setFloat("Volume", 2.5f);
  prefs.setString("Pilot", "Ana");

  struct Row {
    const char* key;
    int asInt;  // with fallback -1
    float asFloat;  // with fallback -1
    const char* asString;  // with fallback "fb"
  };
  // An int may be read as a float (7 gives 7.0f), but a float is not cut down to an int: Volume
  // 2.5 gives the fallback -1, not 2. Numbers and strings never convert into each other.
  const Row rows[] = {
      {"Coins", 7, 7.0f, "fb"},
      {"Volume", -1, 2.5f, "fb"},
      {"Pilot", -1, -1.0f, "Ana"},
      {"Missing", -1, -1.0f, "fb"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(prefs.getInt(r.key, -1), r.asInt);
    EXPECT_EQ(prefs.getFloat(r.key, -1), r.asFloat);
    EXPECT_EQ(prefs.getString(r.key, "fb"), r.asString);
  }
  EXPECT_EQ(prefs.getInt("Missing"), 0);
  EXPECT_EQ(prefs.getFloat("Missing"), 0.0f);
  EXPECT_EQ(prefs.getString("Missing"), "");

  // A set replaces the value whatever its type was.
  prefs.setFloat("Coins", 0.5f);
  // The fallback -1 shows that the int is gone; a truncated 0.5 would have read as 0.
  EXPECT_EQ(prefs.getInt("Coins", -1), -1);
  EXPECT_EQ(prefs.getFloat("Coins"), 0.5f);
  // 0.5 and 2.5 are exact in binary, so the stored floats equal the parsed doubles.
  EXPECT_EQ(prefs.toJson(), json::parse(R"({"Coins": 0.5, "Volume": 2.5, "Pilot": "Ana"})"));
}

TEST_F(PrefsTest, HasKeyAndDeleteSurviveReopen) {
  {
    Prefs prefs(dir_);
    ASSERT_TRUE(prefs.setInt("Coins", 3));
    ASSERT_TRUE(prefs.setString("Pilot", "Ana"));
    ASSERT_TRUE(prefs.setFloat("Volume", 0.75f));
    EXPECT_TRUE(prefs.deleteKey("Pilot"));
    EXPECT_FALSE(prefs.hasKey("Pilot"));
    // Deleting a key that is not there counts as success.
    EXPECT_TRUE(prefs.deleteKey("NeverSet"));
  }
  {
    Prefs prefs(dir_);
    EXPECT_TRUE(prefs.hasKey("Coins"));
    EXPECT_TRUE(prefs.hasKey("Volume"));
    EXPECT_FALSE(prefs.hasKey("Pilot"));
    EXPECT_EQ(prefs.getString("Pilot", "gone"), "gone");
    EXPECT_TRUE(prefs.deleteKey("Coins"));
    EXPECT_TRUE(prefs.deleteKey("Volume"));
  }
  Prefs prefs(dir_);
  EXPECT_TRUE(prefs.values().empty());
  // Deleting the last key leaves an empty object in the file, not an empty or missing file, which
  // would be reported at the next open.
  EXPECT_EQ(json::parse(readText(file())), json::object());
}

TEST_F(PrefsTest, InMemoryStoreNeverTouchesTheDisk) {
  // Works from an empty folder, so a file written to a relative path by mistake would show up in
  // the listing at the end.
  const fs::path cwd = fs::current_path();
  fs::current_path(root_.path());
  {
    Prefs prefs;
    // An empty path marks a store with no file. The checks in this block are EXPECTs, so that a
    // failure does not return before the working folder is restored.
    EXPECT_TRUE(prefs.file().empty());
    EXPECT_TRUE(prefs.setInt("Coins", 1));
    EXPECT_TRUE(prefs.setFloat("Volume", 1.0f));
    EXPECT_TRUE(prefs.setString("Pilot", "Ana"));
    EXPECT_TRUE(prefs.deleteKey("Coins"));
    EXPECT_EQ(prefs.values().size(), 2u);
  }
  fs::current_path(cwd);
  EXPECT_TRUE(filesIn(root_.path()).empty());
}

TEST_F(PrefsTest, FirstStartCreatesTheFolderQuietlyAndKeepsThePreviousWrite) {
  // Two missing levels, so opening has to create the parent as well.
  dir_ = root_ / "deep" / "er";
  {
    LogCapture log;
    Prefs prefs(dir_);
    EXPECT_EQ(log.count("error:") + log.count("warning:"), 0);
    EXPECT_TRUE(fs::is_directory(dir_));
    EXPECT_TRUE(prefs.values().empty());

    ASSERT_TRUE(prefs.setInt("Coins", 1));
    // The first write has no earlier file to keep, hence no .bak. The exact set also proves that
    // no .tmp stays behind.
    EXPECT_EQ(filesIn(dir_), (std::set<std::string>{"prefs.json"}));
    ASSERT_TRUE(prefs.setInt("Coins", 2));
    EXPECT_EQ(log.count("error:") + log.count("warning:"), 0);
  }
  EXPECT_EQ(filesIn(dir_), (std::set<std::string>{"prefs.json", "prefs.json.bak"}));
  EXPECT_EQ(json::parse(readText(file())), json::parse(R"({"Coins": 2})"));
  // The copy is one write behind: after writing 1 and then 2, the file holds 2 and the copy 1.
  EXPECT_EQ(json::parse(readText(sibling(file(), ".bak"))), json::parse(R"({"Coins": 1})"));
}

TEST_F(PrefsTest, RefusesValuesJsonCannotHoldAndKeepsTheFileGood) {
  {
    Prefs prefs(dir_);
    ASSERT_TRUE(prefs.setInt("Coins", 3));
  }
  struct Row {
    const char* name;
    const char* key;
    std::function<bool(Prefs&)> set;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // The text and the key are invalid UTF-8: 0xff never occurs in it, and 0xc3 needs a second byte
  // after it.
  const Row rows[] = {
      {"nan", "Speed", [](Prefs& p) { return p.setFloat("Speed", std::nanf("")); }},
      {"inf", "Speed", [=](Prefs& p) { return p.setFloat("Speed", inf); }},
      {"-inf", "Speed", [=](Prefs& p) { return p.setFloat("Speed", -inf); }},
      {"bad text", "Pilot", [](Prefs& p) { return p.setString("Pilot", "A\xff\xfe"); }},
      {"bad key", "\xc3", [](Prefs& p) { return p.setInt("\xc3", 1); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    {
      Prefs prefs(dir_);
      LogCapture log;
      EXPECT_FALSE(r.set(prefs));
      EXPECT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.count("error:"), 1);
      // A refused value does not enter memory either, unlike a valid value whose write fails,
      // which PrefsWriteFailure expects to be kept.
      EXPECT_FALSE(prefs.hasKey(r.key));
    }
    LogCapture log;
    Prefs reopened(dir_);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(reopened.values(), (Values{{"Coins", 3}}));
  }
}

// ---- Opening a missing, truncated or corrupt store

struct RecoveryCase {
  const char* name;
  // No value means the file is not created; an empty string creates an empty file, which counts as
  // corrupt.
  std::optional<std::string> main, bak, tmp;
  Values expected;
  // Both the number of errors and the number of lines of any kind, so an extra warning fails the
  // case too.
  int logLines;
  // Whether the main file ends up as prefs.json.bad. Only a case with main set may say true, as
  // the test then reads *c.main.
  bool movedAside;
};

// GoogleTest calls this to print the parameter; otherwise it would dump the bytes of the struct.
void PrintTo(const RecoveryCase& c, std::ostream* os) { *os << c.name; }

class PrefsRecovery : public PrefsTest, public ::testing::WithParamInterface<RecoveryCase> {};

// Plants the case's files, opens the store on them, then writes once and reopens. The second open
// must be silent, which shows that the recovered state was saved together with the new key.
TEST_P(PrefsRecovery, OpensWithTheLastGoodStateAndOneLogLine) {
  const RecoveryCase& c = GetParam();
  fs::create_directories(dir_);
  if (c.main) writeText(file(), *c.main);
  if (c.bak) writeText(sibling(file(), ".bak"), *c.bak);
  if (c.tmp) writeText(sibling(file(), ".tmp"), *c.tmp);
  {
    LogCapture log;
    Prefs prefs(dir_);
    EXPECT_EQ(prefs.values(), c.expected);
    EXPECT_EQ(log.count("error:"), c.logLines);
    EXPECT_EQ(static_cast<int>(log.lines().size()), c.logLines);
    if (c.logLines) {
      EXPECT_TRUE(log.contains("prefs.json")) << log.lines().front();
    }
    // A leftover .tmp is gone after opening, and its contents are never taken over.
    EXPECT_FALSE(fs::exists(sibling(file(), ".tmp")));
    ASSERT_EQ(fs::exists(sibling(file(), ".bad")), c.movedAside);
    if (c.movedAside) {
      EXPECT_EQ(readText(sibling(file(), ".bad")), *c.main);
    }
    ASSERT_TRUE(prefs.setInt("Later", 5));
  }
  // Once written again the store is healthy: nothing lost, nothing to report.
  LogCapture log;
  Prefs prefs(dir_);
  EXPECT_TRUE(log.lines().empty());
  Values expected = c.expected;
  expected["Later"] = 5;
  EXPECT_EQ(prefs.values(), expected);
}

const std::string kGoodCopy = R"({"Coins": 10, "Volume": 0.5, "Pilot": "Ana"})";
// Kept as an array because it holds a NUL: the case builds its string with sizeof minus 1, which
// drops only the final terminator. The literal is split after \x7f because the E would otherwise
// be read as another hex digit.
const char kGarbage[] = "\x7f" "ELF\0\xff\xfe garbage";
const Values kGoodValues = {{"Coins", 10}, {"Volume", 0.5f}, {"Pilot", std::string("Ana")}};

// One bad value condemns the whole file: BoolValue has a valid Coins of 3, yet 10 comes from the
// copy. 4294967296 is 2^32, too big for an int, and 1e300 is beyond the largest float, about
// 3.4e38. A missing main file is reported when a copy exists, since that means a store was lost.
// The leftover .tmp holds 99, which would give it away if it were loaded.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsRecovery,
    ::testing::Values(
        RecoveryCase{"Truncated", R"({"Coins": 12, "Vol)", kGoodCopy, {}, kGoodValues, 1, true},
        RecoveryCase{"TruncatedWithoutCopy", R"({"Coins": 12)", {}, {}, {}, 1, true},
        RecoveryCase{"Empty", "", kGoodCopy, {}, kGoodValues, 1, true},
        RecoveryCase{"Garbage", std::string(kGarbage, sizeof kGarbage - 1), kGoodCopy, {},
                     kGoodValues, 1, true},
        RecoveryCase{"NotAnObject", "[1, 2, 3]", kGoodCopy, {}, kGoodValues, 1, true},
        RecoveryCase{"BareNumber", "42", {}, {}, {}, 1, true},
        RecoveryCase{"BoolValue", R"({"Coins": 3, "Music": true})", kGoodCopy, {}, kGoodValues,
                     1, true},
        RecoveryCase{"NullValue", R"({"Coins": null})", kGoodCopy, {}, kGoodValues, 1, true},
        RecoveryCase{"ArrayValue", R"({"Coins": [1]})", {}, {}, {}, 1, true},
        RecoveryCase{"ObjectValue", R"({"Coins": {"a": 1}})", kGoodCopy, {}, kGoodValues, 1,
                     true},
        RecoveryCase{"IntOutOfRange", R"({"Coins": 4294967296})", kGoodCopy, {}, kGoodValues, 1,
                     true},
        RecoveryCase{"FloatOutOfRange", R"({"Volume": 1e300})", kGoodCopy, {}, kGoodValues, 1,
                     true},
        RecoveryCase{"MissingWithGoodCopy", {}, kGoodCopy, {}, kGoodValues, 1, false},
        RecoveryCase{"MissingWithBadCopy", {}, "{\"Coi", {}, {}, 1, false},
        RecoveryCase{"BothCorrupt", "nonsense", "{\"Coi", {}, {}, 1, true},
        RecoveryCase{"LeftoverTmpIgnored", kGoodCopy, {}, R"({"Coins": 99})", kGoodValues, 0,
                     false},
        RecoveryCase{"LeftoverTmpNotTakenForMain", {}, kGoodCopy, R"({"Coins": 99})",
                     kGoodValues, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, TruncatedFileFallsBackToThePreviousWrite) {
  {
    Prefs prefs(dir_);
    ASSERT_TRUE(prefs.setInt("Coins", 1));
    ASSERT_TRUE(prefs.setInt("Coins", 2));
    ASSERT_TRUE(prefs.setString("Pilot", "Ana"));
  }
  std::string text = readText(file());
  // Half of a JSON object has lost its closing brace, so it cannot parse. The third write left
  // Coins 2 and Pilot in the file and Coins 2 alone in the copy, so Pilot is expected to be gone.
  writeText(file(), text.substr(0, text.size() / 2));

  LogCapture log;
  Prefs prefs(dir_);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(prefs.values(), (Values{{"Coins", 2}}));
}

TEST_F(PrefsTest, CorruptFileThatCannotBeMovedAsideNeverReplacesTheGoodCopy) {
  // A file cannot be renamed onto a folder, so the corrupt file stays where it is.
  fs::create_directories(dir_ / "prefs.json.bad" / "keep");  // blocks moving the bad file aside
  writeText(file(), "garbage");
  writeText(sibling(file(), ".bak"), kGoodCopy);
  {
    LogCapture log;
    Prefs prefs(dir_);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(prefs.values(), kGoodValues);
    ASSERT_TRUE(prefs.setInt("Coins", 11));
  }
  // A write normally turns the current file into the copy. Here that file is garbage, so the old
  // copy must stay as it was.
  EXPECT_EQ(json::parse(readText(sibling(file(), ".bak"))), json::parse(kGoodCopy));
  Prefs prefs(dir_);
  EXPECT_EQ(prefs.getInt("Coins"), 11);
  EXPECT_EQ(prefs.getString("Pilot"), "Ana");
}

// ---- Writes that do not reach the disk

struct WriteFailureCase {
  const char* name;
  bool needsPermissions;  // permissions do not bite for root
  std::function<fs::path(const fs::path& store)> breakIt;  // returns the folder to open
  std::function<void(const fs::path& store)> repair;       // null when it cannot be repaired
};

void PrintTo(const WriteFailureCase& c, std::ostream* os) { *os << c.name; }

class PrefsWriteFailure : public PrefsTest,
                          public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(PrefsWriteFailure, IsReportedOnceAndMemoryKeepsTheValue) {
  const WriteFailureCase& c = GetParam();
  // Skips as root, for whom the write would succeed and the expected failure would not come.
  if (c.needsPermissions && ::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
  {
    Prefs prefs(dir_);
    ASSERT_TRUE(prefs.setInt("Old", 1));
  }
  const fs::path opened = c.breakIt(dir_);
  // The capture lives only while the store opens, keeping those messages out of the count below.
  // The store is returned without a copy or move, as C++17 guarantees for a temporary.
  Prefs prefs = [&] {
    LogCapture quiet;
    return Prefs(opened);
  }();
  {
    LogCapture log;
    EXPECT_FALSE(prefs.setInt("New", 7));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("error:"), 1);
    EXPECT_TRUE(log.contains(opened.string())) << log.lines().front();
  }
  // setInt returned false, yet the value stays readable for the rest of the session.
  EXPECT_EQ(prefs.getInt("New"), 7);
  // An empty std::function tests false; such a case ends here.
  if (!c.repair) return;

  c.repair(dir_);
  EXPECT_TRUE(prefs.setInt("After", 8));
  LogCapture log;
  Prefs reopened(dir_);
  EXPECT_TRUE(log.lines().empty());
  // New was never set again: the write of After saved everything in memory, including the value
  // whose own write had failed.
  EXPECT_EQ(reopened.values(), (Values{{"After", 8}, {"New", 7}, {"Old", 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PrefsWriteFailure,
    ::testing::Values(
        WriteFailureCase{"FolderUnderARegularFile", false,
                         [](const fs::path& store) {
                           // The store folder exists by now, as the test has written Old into it.
                           // No folder can be created below a regular file.
                           writeText(store / "plain", "x");
                           return store / "plain" / "store";
                         },
                         nullptr},
        WriteFailureCase{"TempPathIsAFolder", false,
                         [](const fs::path& store) {
                           // The folder inside keeps this one from being empty, so a plain unlink
                           // or rmdir cannot clear it out of the way.
                           fs::create_directories(store / "prefs.json.tmp" / "keep");
                           return store;
                         },
                         [](const fs::path& store) { fs::remove_all(store / "prefs.json.tmp"); }},
        WriteFailureCase{"CopyPathIsAFolder", false,
                         [](const fs::path& store) {
                           // Clears the way for the folder below; fs::remove does not mind a
                           // missing file.
                           fs::remove(store / "prefs.json.bak");
                           fs::create_directories(store / "prefs.json.bak" / "keep");
                           return store;
                         },
                         [](const fs::path& store) { fs::remove_all(store / "prefs.json.bak"); }},
        WriteFailureCase{"ReadOnlyFolder", true,
                         [](const fs::path& store) {
                           // Read and execute still let the store load Old; without write
                           // permission no file can be created or renamed in the folder.
                           fs::permissions(store, fs::perms::owner_read | fs::perms::owner_exec);
                           return store;
                         },
                         [](const fs::path& store) {
                           fs::permissions(store, fs::perms::owner_all);
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A writer killed at any moment

// Every acknowledgement is one 4-byte write, so a pipe read yields whole ones.
enum class Ack { Got, NotYet, Closed };
// Never blocks, as the pipe is opened non-blocking. *k is valid only after Got. A read of 0 bytes
// means that no write end is open any more, so the writer is dead and the pipe is drained.
Ack pollAck(int fd, int* k) {
  ssize_t n = ::read(fd, k, sizeof *k);
  if (n == static_cast<ssize_t>(sizeof *k)) return Ack::Got;
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return Ack::NotYet;
  return Ack::Closed;
}

// Runs in the forked child and must not return into the test. _exit skips destructors and exit
// handlers, so the child does not delete the folder it shares with the parent.
[[noreturn]] void writeCountersForever(const fs::path& dir, int ackFd) {
  Prefs prefs(dir);
  // Carries on from the value in the file, so the counter grows by one per write across all
  // rounds.
  for (int k = prefs.getInt("Counter") + 1;; ++k) {
    if (!prefs.setInt("Counter", k)) ::_exit(2);
    // Sent only after setInt has succeeded; this order is what makes an acknowledged value a
    // promise.
    if (::write(ackFd, &k, sizeof k) != static_cast<ssize_t>(sizeof k)) ::_exit(3);
  }
}

TEST_F(PrefsTest, KilledWriterNeverLosesAnAcknowledgedValue) {
  const std::string pilot(300, 'p');  // a second key that must survive every kill intact
  {
    Prefs prefs(dir_);
    ASSERT_TRUE(prefs.setString("Pilot", pilot));
    ASSERT_TRUE(prefs.setInt("Counter", 0));
  }
  // A fixed seed repeats the same choices in each run, though the timing still varies.
  std::mt19937 rng(20240611);
  // With 0 the kill may come while the child is still starting, before its first write.
  std::uniform_int_distribution<int> acksBeforeKill(0, 4);
  std::uniform_real_distribution<double> partOfAWrite(0.0, 1.0);

  // The kill lands after a random share of one write, counted in the parent's own polls of the
  // pipe (measured between two acknowledgements), so it spreads over every step of the write on
  // any machine. Where it lands never changes what must hold afterwards.
  long pollsPerWrite = 1000;
  constexpr int kKills = 200;
  int acknowledged = 0, landedInFlight = 0;
  for (int round = 0; round < kKills; ++round) {
    SCOPED_TRACE("kill " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      writeCountersForever(dir_, fds[1]);
    }
    ::close(fds[1]);

    // Starts at the value found after the previous kill, which must hold even if this round
    // acknowledges nothing.
    int last = acknowledged, k = 0;
    bool open = true;
    long polls = 0;
    for (int wanted = acksBeforeKill(rng), got = 0; open && got < wanted; ++polls) {
      Ack a = pollAck(fds[0], &k);
      open = a != Ack::Closed;
      if (a != Ack::Got) continue;
      last = k;
      if (++got >= 2) pollsPerWrite = polls;  // the first one also includes the start
      polls = 0;
    }
    // For example, a share of 0.25 with 1000 polls per write kills after 250 more polls.
    for (long n = static_cast<long>(partOfAWrite(rng) * pollsPerWrite); open && n > 0; --n) {
      Ack a = pollAck(fds[0], &k);
      open = a != Ack::Closed;
      if (a == Ack::Got) last = k;
    }
    ::kill(child, SIGKILL);
    // Acknowledgements sent before the kill may still be in the pipe. Skipping them would leave
    // last too low and fail a correct store. Closed can arrive only because the parent has closed
    // its own copy of the write end.
    for (Ack a; (a = pollAck(fds[0], &k)) != Ack::Closed;) {
      if (a == Ack::Got) last = k;
    }
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that gave up by itself exits with 2 (failed save) or 3 (failed acknowledgement) and
    // is caught here.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself, status " << status;

    LogCapture log;
    Prefs prefs(dir_);
    // Silence also means that prefs.json was in place at the moment of the kill, since a missing
    // file with a copy beside it logs an error.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    ASSERT_EQ(prefs.values().size(), 2u);
    ASSERT_EQ(prefs.getString("Pilot"), pilot);
    // Checked first, because getInt would hide a wrong type behind its fallback of 0.
    ASSERT_TRUE(std::holds_alternative<int>(prefs.values().at("Counter")));
    const int value = prefs.getInt("Counter");
    // With 41 acknowledged last, 41 or 42 may be found: 42 if the kill fell between the save and
    // its acknowledgement. 40 would be a lost value, and 43 is impossible because it is written
    // only after 42 is acknowledged.
    ASSERT_TRUE(value == last || value == last + 1)
        << "reopened " << value << ", last acknowledged " << last;
    landedInFlight += value == last + 1;
    acknowledged = value;
  }
  // Recorded rather than checked, as the number of kills that land in that gap depends on timing.
  RecordProperty("landed_in_flight", landedInFlight);
  RecordProperty("final_counter", acknowledged);
}

}  // namespace
}  // namespace eg
