#pragma once
// A headless game over the engine's test assets, with its store in a fresh temporary folder.
#include <filesystem>

#include "platform/services/loop.h"
#include "support/test_game.h"

namespace eg::test {

inline std::filesystem::path kernelAssets() { return std::filesystem::path(EG_TEST_FIXTURES) / "kernel_assets"; }

struct KernelGame : TestGame {
  KernelGame() : TestGame("kernel") {
    GameConfig cfg;
    cfg.assetsDir = kernelAssets();
    cfg.seed = 1;
    start(cfg);
  }
};

}  // namespace eg::test
