#pragma once
// A headless game whose store is a temporary folder of its own. Members go in reverse order, so
// the game is gone before its folder is removed.
#include <memory>
#include <string_view>
#include <utility>

#include "platform/services/loop.h"
#include "support/temp_dir.h"

namespace eg::test {

struct TestGame {
  TempDir data;
  std::unique_ptr<Game> game;

  // Only the folder; start() makes the game, so fixtures can set things up before it.
  explicit TestGame(std::string_view label = "game") : data(label) {}

  // A new game from an empty store, on any config but its data folder; the previous game and
  // what it saved go first.
  Game& start(GameConfig config = {}) {
    game.reset();
    data.clear();
    config.dataDir = data.path();
    game = std::make_unique<Game>(std::move(config));
    return *game;
  }

  Game& operator*() const { return *game; }
  Game* operator->() const { return game.get(); }
};

}  // namespace eg::test
