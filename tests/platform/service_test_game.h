#pragma once
// A headless game over the services' test assets, with its data folder in a fresh temporary folder.
#include <filesystem>
#include <utility>

#include "platform/services/loop.h"
#include "support/test_game.h"

namespace eg::test {

inline std::filesystem::path serviceAssets() { return std::filesystem::path(EG_TEST_FIXTURES) / "service_assets"; }

struct ServiceGame : TestGame {
  explicit ServiceGame(bool render = false, std::filesystem::path assets = serviceAssets()) : TestGame("service") {
    GameConfig cfg;
    cfg.assetsDir = std::move(assets);
    cfg.seed = 1;
    cfg.render = render;
    cfg.width = 320;
    cfg.height = 180;
    start(cfg);
  }
};

}  // namespace eg::test
