#pragma once
// Checks every file under the assets folder: settings, scenes, templates and the sprite,
// animation and sound catalogues, the music. Lists every problem, not just the first.
#include <string>
#include <vector>

#include "platform/services/loop.h"

namespace eg {

struct AssetReport {
  std::vector<std::string> problems;   // "file: /json/path: message", each once
  int scenes = 0, templates = 0, sprites = 0, anims = 0, sounds = 0, themes = 0;
  std::string summary() const;         // one line
};

// Builds a headless game on config (nothing rendered, no scene started) and checks its assets.
AssetReport checkAssets(GameConfig config);

}  // namespace eg
