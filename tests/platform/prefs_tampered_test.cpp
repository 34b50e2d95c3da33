// A tampered data folder: a store file that is not a regular file of a sane size is treated like a
// corrupt one (moved aside, reported, the last good copy loaded), never read without limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "platform/base/log.h"
#include "platform/store/prefs.h"
#include "support/temp_dir.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

TEST(PrefsTampered, StoreThatIsNotASmallRegularFileIsMovedAside) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const std::vector<Case> cases = {
      {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"folder", [](const fs::path& p) { fs::create_directories(p); }},
      {"2 MB", [](const fs::path& p) {
         std::ofstream out(p, std::ios::binary);
         out << "{\"Coins\": 1, \"Pad\": \"" << std::string(2u << 20, 'x') << "\"}";
       }},
  };
  for (auto& c : cases) {
    test::TempDir dir("tampered");
    const fs::path file = dir / "prefs.json";
    c.make(file);
    std::ofstream(dir / "prefs.json.bak") << R"({"Coins": 10})";
    {
      LogCapture log;
      Prefs prefs(dir.path());
      EXPECT_EQ(prefs.getInt("Coins"), 10) << c.name;
      EXPECT_EQ(log.count("error:"), 1) << c.name;
      EXPECT_TRUE(log.contains("prefs.json")) << c.name;
      EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "prefs.json.bad"))) << c.name;
      EXPECT_TRUE(prefs.setInt("Coins", 11)) << c.name;
    }
    Prefs reopened(dir.path());
    EXPECT_EQ(reopened.getInt("Coins"), 11) << c.name;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << c.name;
  }
}

}  // namespace
}  // namespace eg
