#include "app/command_line.h"

#include <cstdio>
#include <string>

#include "platform/loop.h"

namespace eg {

int runCommandLine(int argc, char** argv) {
  GameConfig cfg;
  cfg.headless = false;
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--headless") cfg.headless = true;
  Game game(cfg);
  game.loadScene(game.settings().firstScene);
  game.run(cfg.headless ? std::optional<double>(1.0) : std::nullopt);
  return 0;
}

}  // namespace eg
