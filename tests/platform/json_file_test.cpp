// Files the game reads but does not control: every fault is an error text, never an abort, a
// hang or unbounded memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/assets/file_read.h"
#include "platform/assets/json_file.h"
#include "platform/services/settings.h"
#include "support/temp_dir.h"

namespace eg {
namespace {

// Feeds broken, oversized and odd files to readJsonFile and Settings::load and checks that each
// fault comes back as text. readJsonFile returns a null value and fills one error string;
// Settings::load adds to a list of errors and keeps its default for a refused value. Each test
// writes its files into a temporary folder of its own.
TEST(JsonFile, EveryFaultIsAnErrorText) {
  test::TempDir dir("jsonfile");
  struct Case {
    std::string name, text, error;
  };
  // The depth cases sit on both sides of the limit: 101 brackets fail here, 100 pass below. The
  // big file is one byte over the size limit and all spaces, so its error must name the size and
  // not the syntax.
  const std::vector<Case> cases = {
      {"huge.json", R"({"x": 1e999})", "a number out of range"},
      {"negative.json", "[-1e999]", "a number out of range"},
      {"deep.json", std::string(10000, '[') + std::string(10000, ']'), "nested deeper than 100 levels"},
      {"just_over.json", std::string(101, '[') + std::string(101, ']'), "nested deeper than 100 levels"},
      {"syntax.json", R"({"x": )", "not valid JSON"},
      {"big.json", std::string(kMaxTextFileBytes + 1, ' '), "larger than 8 MB"},
  };
  for (auto& c : cases) {
    dir.write(c.name, c.text);
    std::string error;
    nlohmann::json j = readJsonFile(dir / c.name, error);
    EXPECT_TRUE(j.is_null()) << c.name;
    // rfind from position 0 matches only at the start, so the text may go on with details such as
    // a position.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
  }
  std::string error;
  // The file is not written yet: reading it gives a null value, not an exception.
  EXPECT_EQ(readJsonFile(dir / "fine.json", error), nullptr);
  dir.write("fine.json", std::string(100, '[') + "1" + std::string(100, ']') + " // a comment");
  // The read before this one may have left its text in the string.
  error.clear();
  EXPECT_TRUE(readJsonFile(dir / "fine.json", error).is_array()) << error;
}

TEST(JsonFile, OnlyRegularFilesAreRead) {
  test::TempDir dir("jsonfile");
  std::filesystem::create_directories(dir / "folder.json");
  // Opening a pipe that has no writer would block the read for good.
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
  // The link leads to a device that yields bytes without end, so the check must look at the target
  // and not at the link.
  std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
  for (const char* name : {"folder.json", "fifo.json", "zero.json"}) {
    std::string error;
    EXPECT_TRUE(readJsonFile(dir / name, error).is_null()) << name;
    EXPECT_EQ(error, "not a regular file") << name;
  }
}

// Checked as the float the loop uses: 1e-50 rounds to 0 and 1e300 to infinity.
TEST(JsonFile, SettingsRefuseNonsensePhysicsAndAddresses) {
  test::TempDir dir("settings");
  struct Case {
    const char* json;
    const char* error;
  };
  const std::vector<Case> cases = {
      {R"({"physicsStep": 1e-50})", "settings.json: /physicsStep: expected a number of seconds from 0.001 to 0.1"},
      {R"({"physicsStep": 1e300})", "settings.json: /physicsStep: expected a number of seconds from 0.001 to 0.1"},
      {R"({"physicsStep": 0})", "settings.json: /physicsStep: expected a number of seconds from 0.001 to 0.1"},
      {R"({"gravity": 1e39})", "settings.json: /gravity: expected a number from -1000 to 1000"},
      {R"({"maxPhysicsStepsPerFrame": 10000000000})", "settings.json: /maxPhysicsStepsPerFrame: expected a whole number from 1 to 100"},
      {R"({"maxPhysicsStepsPerFrame": 0})", "settings.json: /maxPhysicsStepsPerFrame: expected a whole number from 1 to 100"},
      {R"({"storePageUrl": "https://example.org/a b"})", "settings.json: /storePageUrl: must not contain spaces or control characters"},
      {"{\"storePageUrl\": \"https://example.org/\\n\"}", "settings.json: /storePageUrl: must not contain spaces or control characters"},
      {R"({"gravity": 1e999})", "settings.json: /: a number out of range"},
  };
  for (auto& c : cases) {
    // Every case overwrites the same file, since its name is part of the expected error.
    auto file = dir.write("settings.json", c.json);
    std::vector<std::string> errors;
    Settings s = Settings::load(file, errors);
    // Exactly one error, and a stop if not, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << c.json << "\n" << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
    // The defaults must survive a refused value. 1e39, for one, is beyond the largest float, about
    // 3.4e38, and would make gravity infinite.
    EXPECT_FLOAT_EQ(s.physicsStep, 0.02f) << c.json;
    EXPECT_FLOAT_EQ(s.gravity, -9.81f) << c.json;
    EXPECT_EQ(s.maxPhysicsStepsPerFrame, 8) << c.json;
  }
  std::vector<std::string> errors;
  // Values inside the ranges replace all three defaults.
  Settings s = Settings::load(dir.write("settings.json", R"({"physicsStep": 0.01, "gravity": -20, "maxPhysicsStepsPerFrame": 4})"), errors);
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  EXPECT_FLOAT_EQ(s.physicsStep, 0.01f);
  EXPECT_FLOAT_EQ(s.gravity, -20.0f);
  EXPECT_EQ(s.maxPhysicsStepsPerFrame, 4);
}

}  // namespace
}  // namespace eg
