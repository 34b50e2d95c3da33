#include "app/asset_checker.h"
#include "app/text_check.h"

#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/assets/catalogues.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/audio/song.h"
#include "platform/base/log.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_builder.h"
#include "platform/services/settings.h"

namespace eg {

namespace fs = std::filesystem;

std::string AssetReport::summary() const {
  std::string s = problems.empty() ? "assets OK" : std::to_string(problems.size()) + " asset problem(s)";
  return s + ": settings, " + std::to_string(scenes) + " scenes, " + std::to_string(templates) + " templates, " +
         std::to_string(sprites) + " sprites, " + std::to_string(anims) + " animation sets, " +
         std::to_string(sounds) + " sounds, " + std::to_string(themes) + " music themes checked";
}

namespace {

// Files in a folder that are not JSON cannot be scenes or templates.
void strayFiles(const fs::path& dir, const std::string& label, std::vector<std::string>& out) {
  // With the error code a missing folder is passed over without an exception. The scan is not
  // recursive, so a subfolder is itself reported, even one named "x.json".
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() != ".json" || !e.is_regular_file())
      out.push_back(label + "/" + e.path().filename().string() + ": not a .json file");
}

// Removes the folder on every way out, exceptions included. An empty path means the caller chose
// the data folder, which is then left alone.
struct ScratchDir {
  fs::path path;
  ~ScratchDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

}  // namespace

AssetReport checkAssets(GameConfig config) {
  AssetReport report;
  std::vector<std::string> found;
  config.headless = true;
  config.render = false;
  // Nothing is stored: a scratch store keeps the player's own folder untouched.
  ScratchDir scratch;
  if (config.dataDir.empty()) {
    scratch.path = fs::temp_directory_path() / ("earthguard-check-" + std::to_string(::getpid()));
    config.dataDir = scratch.path;
  }

  // Problems are reported as a list, not as log lines.
  LogCapture quiet;
  Game game(config);
  const fs::path root = game.config().assetsDir;
  Settings::load(root / "settings.json", found);

  Assets& assets = game.assets();
  strayFiles(root / "scenes", "scenes", found);
  strayFiles(root / "templates", "templates", found);
  for (auto& name : assets.sceneNames()) {
    ++report.scenes;
    const SceneData* data = assets.scene(name);
    if (!data) { found.push_back(assets.lastError()); continue; }
    Scene scratch(game, name);
    SceneBuilder::checkScene(scratch, *data, found);
  }
  for (auto& name : assets.templateNames()) {
    ++report.templates;
    const TemplateData* data = assets.templ(name);
    if (!data) { found.push_back(assets.lastError()); continue; }
    Scene scratch(game, name);
    SceneBuilder::checkTemplate(scratch, *data, found);
  }
  assets.checkCatalogues(found);
  // Music: the theme table, the shared instruments and every theme; a theme named for a scene
  // that does not exist is a slip too.
  MusicLibrary& music = game.audio().musicLibrary();
  music.check(found);
  report.themes = int(music.themes().size());
  for (auto& [scene, theme] : music.sceneThemes())
    if (!assets.sceneExists(scene)) found.push_back("music/themes.json: /scenes/" + scene + ": no such scene");
  // Every SVG a sprite names is rasterised once, small: one that does not parse would only be
  // noticed when its scene draws it.
  std::set<fs::path> svgs;
  for (auto& [name, sprite] : assets.catalogues().sprites)
    if (!sprite->svg.empty() && svgs.insert(sprite->svg).second) {
      std::error_code ec;
      if (!fs::is_regular_file(sprite->svg, ec)) continue;   // the catalogue has said so
      if (std::string why = Renderer::svgProblem(sprite->svg); !why.empty())
        found.push_back("sprites/" + fs::relative(sprite->svg, root / "sprites", ec).generic_string() + ": " + why);
    }
  // The scene the game opens with, and the camera of every scene, are checked with the scenes.
  if (const std::string& first = game.settings().firstScene; !assets.sceneExists(first))
    found.push_back("settings.json: /firstScene: no scene \"" + first + "\"");
  checkTexts(game, found);
  report.sprites = int(assets.catalogues().sprites.size());
  report.anims = int(assets.catalogues().anims.size());
  report.sounds = int(assets.catalogues().sounds.size());

  // Whatever a service only logged counts too.
  for (auto& line : quiet.lines())
    if (line.rfind("error: ", 0) == 0) found.push_back(line.substr(7));

  // A template placed by many scenes reports its own problems once.
  std::set<std::string> seen;
  for (auto& p : found)
    if (seen.insert(p).second) report.problems.push_back(p);
  return report;
}

}  // namespace eg
