#pragma once
// A headless game over the services' test assets, with its data folder in a fresh temporary folder.
#include <filesystem>
#include <memory>

#include "platform/kernel_test_game.h"
#include "platform/loop.h"

namespace eg::test {

inline std::filesystem::path serviceAssets() { return std::filesystem::path(EG_TEST_FIXTURES) / "service_assets"; }

struct ServiceGame {
  TempDir data;
  std::unique_ptr<Game> game;
  explicit ServiceGame(bool render = false, std::filesystem::path assets = serviceAssets()) {
    GameConfig cfg;
    cfg.dataDir = data.path();
    cfg.assetsDir = std::move(assets);
    cfg.seed = 1;
    cfg.render = render;
    cfg.width = 320;
    cfg.height = 180;
    game = std::make_unique<Game>(cfg);
  }
  Game& operator*() { return *game; }
  Game* operator->() { return game.get(); }
};

}  // namespace eg::test
