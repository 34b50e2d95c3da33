// The store under file-system faults: the Nth call of a run of saves fails with ENOSPC, then
// with EIO, for every N. Each fault is reported once, the file on disk always holds the last good
// state or the new one, and the next good save writes everything memory holds.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/store/prefs.h"
#include "platform/store/store_io.h"
#include "support/temp_dir.h"

namespace eg {
namespace {

namespace fs = std::filesystem;

// Counts the store's calls; the one numbered failAt fails with error, doing nothing (close
// still closes, as the system's does).
struct Faults {
  static inline int calls = 0, failAt = 0, error = 0;
  static bool fail() { return ++calls == failAt; }
  static int refuse() { errno = error; return -1; }

  Faults() {
    auto& io = storeIo();
    io.open = [](const char* p, int f, mode_t m) { return fail() ? refuse() : systemStoreIo().open(p, f, m); };
    io.write = [](int fd, const void* d, std::size_t n) -> ssize_t { return fail() ? refuse() : systemStoreIo().write(fd, d, n); };
    io.fsync = [](int fd) { return fail() ? refuse() : systemStoreIo().fsync(fd); };
    io.close = [](int fd) {
      if (!fail()) return systemStoreIo().close(fd);
      systemStoreIo().close(fd);
      return refuse();
    };
    io.link = [](const char* a, const char* b) { return fail() ? refuse() : systemStoreIo().link(a, b); };
    io.rename = [](const char* a, const char* b) { return fail() ? refuse() : systemStoreIo().rename(a, b); };
    io.unlink = [](const char* p) { return fail() ? refuse() : systemStoreIo().unlink(p); };
  }
  ~Faults() { storeIo() = systemStoreIo(); }
  void arm(int n, int err) { calls = 0; failAt = n; error = err; }
};

using Values = std::map<std::string, Prefs::Value>;

Values onDisk(const fs::path& dir) {
  std::ifstream in(dir / "prefs.json");
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str(), nullptr, false);
  Values v;
  if (!j.is_object()) return {{"<unreadable>", 0}};
  for (auto& [k, x] : j.items()) {
    if (x.is_number_integer()) v[k] = x.get<int>();
    else if (x.is_number_float()) v[k] = x.get<float>();
    else v[k] = x.get<std::string>();
  }
  return v;
}

const std::vector<std::function<bool(Prefs&)>> kSaves = {
    [](Prefs& p) { return p.setInt("Coins", 2); },
    [](Prefs& p) { return p.setString("Pilot", "Ana"); },
    [](Prefs& p) { return p.setFloat("Volume", 0.5f); },
    [](Prefs& p) { return p.deleteKey("Pilot"); },
};

TEST(PrefsIoFaults, EveryCallOfARunOfSavesMayFail) {
  Faults faults;
  // How many calls a good run makes.
  int total = 0;
  {
    test::TempDir dir("iofault");
    Prefs p(dir.path());
    ASSERT_TRUE(p.setInt("Coins", 1));
    faults.arm(0, 0);
    for (auto& save : kSaves) ASSERT_TRUE(save(p));
    total = Faults::calls;
  }
  ASSERT_GT(total, 10);
  for (int err : {ENOSPC, EIO}) {
    for (int n = 1; n <= total; ++n) {
      SCOPED_TRACE("errno " + std::to_string(err) + ", call " + std::to_string(n) + " of " + std::to_string(total));
      test::TempDir dir("iofault");
      Prefs p(dir.path());
      ASSERT_TRUE(p.setInt("Coins", 1));
      Values disk = onDisk(dir.path());
      faults.arm(n, err);
      int reported = 0, failed = 0;
      for (auto& save : kSaves) {
        const Values before = disk;
        LogCapture log;
        const bool ok = save(p);
        reported += log.count("error:");
        failed += !ok;
        disk = onDisk(dir.path());
        EXPECT_TRUE(disk == before || disk == p.values()) << "the file holds neither the last good state nor the new one";
      }
      EXPECT_EQ(reported, 1) << "the fault is reported exactly once";
      EXPECT_LE(failed, 1);
      faults.arm(0, 0);
      LogCapture log;
      EXPECT_TRUE(p.setInt("Coins", 3));
      EXPECT_EQ(onDisk(dir.path()), p.values());
      Prefs reopened(dir.path());
      EXPECT_EQ(reopened.values(), p.values());
      EXPECT_EQ(log.count("error:"), 0);
    }
  }
}

}  // namespace
}  // namespace eg
