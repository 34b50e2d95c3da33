#pragma once
// A headless game over the engine's test assets, with its store in a fresh temporary folder.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/loop.h"

namespace eg::test {

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> n{0};
    path_ = std::filesystem::temp_directory_path() /
            ("eg-kernel-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::filesystem::path kernelAssets() { return std::filesystem::path(EG_TEST_FIXTURES) / "kernel_assets"; }

struct KernelGame {
  TempDir data;
  std::unique_ptr<Game> game;
  KernelGame() {
    GameConfig cfg;
    cfg.dataDir = data.path();
    cfg.assetsDir = kernelAssets();
    cfg.seed = 1;
    game = std::make_unique<Game>(cfg);
  }
  Game& operator*() { return *game; }
  Game* operator->() { return game.get(); }
};

}  // namespace eg::test
