#pragma once
// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when the object goes. The label only helps to tell leftovers apart.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace eg::test {

class TempDir {
 public:
  explicit TempDir(std::string_view label = "test") {
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("eg-" + std::string(label) + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // A folder left by an earlier process with the same id must not leak into this one.
    clear();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
  // Back to an empty folder.
  void clear() const {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  // Writes a file in the folder, as is, and returns its path.
  std::filesystem::path write(const std::filesystem::path& name, const std::string& text) const {
    std::ofstream(path_ / name, std::ios::binary) << text;
    return path_ / name;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace eg::test
