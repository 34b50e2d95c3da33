// The real binary on bad developer input: a script that is not a file fails instead of running
// empty or hanging; a scene with data errors runs on and says so, while --check-assets fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "app_test_support.h"

namespace eg {
namespace {

using test::quoted;

TEST(BadInputBinary, AScriptThatIsNotARegularFileIsRefused) {
  test::TempDir dir("badscript");
  std::filesystem::create_directories(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  const std::string base = "--headless --frames 2 --data-dir " + quoted(dir / "data") + " --scene " +
                           quoted(std::filesystem::path(EG_TEST_FIXTURES) / "empty.json");
  for (const char* name : {"folder", "fifo", "missing.txt"}) {
    // A FIFO would block the old reader forever; timeout turns that into a failure.
    auto r = test::runBinary(base + " --script " + quoted(dir / name), "timeout 20");
    EXPECT_EQ(r.code, 1) << name << "\n" << r.output;
    EXPECT_NE(r.output.find("cannot read the script"), std::string::npos) << name << "\n" << r.output;
  }
}

TEST(BadInputBinary, ASceneWithDataErrorsRunsOnAndLogsThem) {
  test::TempDir dir("badscene");
  auto scene = dir.write("flawed.json", R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "zoom": 2}]},
    {"name": "Marker", "position": [1e999, 0]}
  ]})");
  auto r = test::runBinary("--headless --frames 3 --data-dir " + quoted(dir / "data") + " --scene " + quoted(scene));
  // The number no double holds makes the whole file unreadable: that is a failure to load.
  EXPECT_EQ(r.code, 1) << r.output;
  EXPECT_NE(r.output.find("flawed.json: a number out of range"), std::string::npos) << r.output;

  scene = dir.write("flawed.json", R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "zoom": 2}]},
    {"name": "Marker", "position": [1e39, 0]}
  ]})");
  r = test::runBinary("--headless --frames 3 --data-dir " + quoted(dir / "data") + " --scene " + quoted(scene) +
                      " --dump-state " + quoted(dir / "dump.json"));
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("flawed.json: /objects/0/components/0/zoom: unknown field"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("flawed.json: /objects/1/position: expected [x, y]"), std::string::npos) << r.output;
  EXPECT_NE(test::readFile(dir / "dump.json").find("Marker"), std::string::npos);
}

}  // namespace
}  // namespace eg
