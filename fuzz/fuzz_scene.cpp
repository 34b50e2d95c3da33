// Scene building over the real game's templates, sprites and behaviours: any bytes as a scene
// file build with errors or without, and the scene survives a few headless frames.
#include <memory>
#include <vector>

#include "fuzz_support.h"
#include "platform/assets/assets.h"
#include "platform/assets/json_file.h"
#include "platform/services/loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace eg;
  // One game for the whole run: its catalogues are read once.
  static std::unique_ptr<Game> game = [] {
    GameConfig cfg;
    cfg.headless = true;
    cfg.dataDir = fuzz::scratch() / "data";
    cfg.seed = 1;
    return std::make_unique<Game>(cfg);
  }();
  LogCapture quiet;
  // As the asset reader takes a scene file, without its cache.
  std::string error;
  nlohmann::json j = parseJsonText(fuzz::text(data, size), error);
  SceneData scene;
  scene.name = "fuzz";
  scene.file = "scenes/fuzz.json";
  if (j.is_object() && j.contains("objects")) scene.objects = j["objects"];
  else if (j.is_array()) scene.objects = std::move(j);
  else return 0;
  // Built inside the installed scene, as a scene load does: behaviours find their own scene.
  game->replaceScene(std::make_unique<Scene>(*game, scene.name));
  std::vector<std::string> errors;
  SceneBuilder::buildScene(game->scene(), scene, errors);
  game->frames(3);
  return 0;
}
