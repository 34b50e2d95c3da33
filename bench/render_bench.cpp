// Renderer figures (not tests): N sprites (0, 100, 1000, 5000) on the software renderer against a
// bare loop of SDL_RenderCopyEx over the same textures, and loading a big scene once its rasters
// are cached. The game is in profile mode, so every render call really draws (a headless
// renderer otherwise only notes that a frame is due).
//   SDL_VIDEODRIVER=offscreen ./render_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/camera.h"
#include "platform/loop.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "game_registry.h"

namespace {
const bool kGameBehaviours = (eg::useGameBehaviours(), true);
}  // namespace

namespace eg {
namespace {

namespace fs = std::filesystem;

GameConfig benchConfig() {
  GameConfig c;
  c.render = true;
  c.profile = true;
  c.width = 1920;
  c.height = 1080;
  c.dataDir = fs::temp_directory_path() / "eg_render_bench";
  return c;
}

const char* kSprites[] = {"white_square", "white_circle", "test_arrow"};
constexpr float kStep = 0.05f;   // world units a sprite moves per frame

struct Placement { const Sprite* sprite; Vec2 pos; float angle; float scale; };

std::vector<Placement> placements(Game& g, int n) {
  std::vector<Placement> out;
  Random rnd(uint64_t(42));
  for (int i = 0; i < n; ++i)
    out.push_back({g.assets().sprite(kSprites[i % 3]), {rnd.range(-8.0f, 8.0f), rnd.range(-4.5f, 4.5f)},
                   rnd.range(0.0f, 360.0f), rnd.range(0.3f, 0.8f)});
  return out;
}

void BM_EngineSprites(benchmark::State& state) {
  Game game(benchConfig());
  Scene& scene = game.emptyScene();
  std::vector<GameObject*> moving;
  for (auto& p : placements(game, int(state.range(0)))) {
    GameObject& o = scene.newObject("S", nullptr);
    moving.push_back(&o);
    o.setLocalPosition({p.pos, 0});
    o.setLocalAngle(p.angle);
    o.setLocalScale({p.scale, p.scale});
    auto& sr = static_cast<SpriteRenderer&>(scene.newComponent(o, "SpriteRenderer"));
    sr.sprite = p.sprite;
    sr.color = {1, 0.8f, 0.6f, 0.9f};
    scene.startNewObjects(o);
  }
  Renderer& r = *game.renderer();
  r.render(scene);
  // Every sprite moves a little each frame, as in SDL's testsprite2, so nothing settles.
  float step = kStep;
  for (auto _ : state) {
    for (GameObject* o : moving) o->translate({step, 0, 0}, Space::World);
    step = -step;
    r.render(scene);
  }
  state.counters["drawn"] = r.stats().drawn;
}
BENCHMARK(BM_EngineSprites)->Arg(0)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_BareRenderCopyEx(benchmark::State& state) {
  Game game(benchConfig());
  game.emptyScene();
  Renderer& r = *game.renderer();
  auto* sdl = static_cast<SDL_Renderer*>(r.sdlRenderer());
  const float ppu = r.pixelsPerUnit();
  std::map<const Sprite*, SDL_Texture*> textures;
  auto list = placements(game, int(state.range(0)));
  for (auto& p : list)
    if (!textures.count(p.sprite)) {
      SDL_Surface* s = Renderer::rasterise(*p.sprite, ppu);
      textures[p.sprite] = SDL_CreateTextureFromSurface(sdl, s);
      SDL_SetTextureBlendMode(textures[p.sprite], SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(s);
    }
  struct Draw { SDL_Texture* t; SDL_FRect dst; SDL_FPoint c; double angle; };
  std::vector<Draw> draws;
  for (auto& p : list) {
    float w = p.sprite->size.x * p.scale * ppu, h = p.sprite->size.y * p.scale * ppu;
    float x = (p.pos.x + 8.8889f) * ppu, y = (5 - p.pos.y) * ppu;
    draws.push_back({textures[p.sprite], {x - w / 2, y - h / 2, w, h}, {w / 2, h / 2}, -p.angle});
  }
  float step = kStep * ppu;
  for (auto _ : state) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (auto& d : draws) {
      d.dst.x += step;
      SDL_SetTextureColorMod(d.t, 255, 204, 153);
      SDL_SetTextureAlphaMod(d.t, 230);
      SDL_RenderCopyExF(sdl, d.t, nullptr, &d.dst, d.angle, &d.c, SDL_FLIP_NONE);
    }
    SDL_RenderPresent(sdl);
    step = -step;
  }
  for (auto& [s, t] : textures) SDL_DestroyTexture(t);
}
BENCHMARK(BM_BareRenderCopyEx)->Arg(0)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// A scene as big as a busy level: backdrop layers, many sprites in groups, a canvas of texts.
fs::path generatedScene() {
  using nlohmann::json;
  json objects = json::array();
  objects.push_back({{"name", "Main Camera"}, {"components", {{{"type", "Camera"}}}}});
  Random rnd(uint64_t(7));
  for (int g = 0; g < 40; ++g) {
    json kids = json::array();
    for (int i = 0; i < 40; ++i)
      kids.push_back({{"name", "Part" + std::to_string(i)},
                      {"position", {rnd.range(-8.0f, 8.0f), rnd.range(-4.0f, 4.0f)}},
                      {"angle", rnd.range(0.0f, 90.0f)},
                      {"components", {{{"type", "SpriteRenderer"}, {"sprite", kSprites[i % 3]}, {"order", i % 7}}}}});
    objects.push_back({{"name", "Group" + std::to_string(g)}, {"children", kids}});
  }
  json texts = json::array();
  for (int i = 0; i < 60; ++i)
    texts.push_back({{"name", "Label" + std::to_string(i)}, {"position", {float(i % 6) * 300 - 750, float(i / 6) * 90 - 450}},
                     {"components", {{{"type", "Text"}, {"text", "ОЧКОВ " + std::to_string(i * 10) + " POINTS"},
                                      {"size", {280, 80}}, {"fontSize", 30}}}}});
  objects.push_back({{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", texts}});
  fs::path p = fs::temp_directory_path() / "eg_render_bench_scene.json";
  std::ofstream(p) << json{{"objects", objects}}.dump();
  return p;
}

std::string largestScene(Game& g) {
  std::string best;
  uintmax_t size = 0;
  for (auto& name : g.assets().sceneNames()) {
    auto s = fs::file_size(g.config().assetsDir / "scenes" / (name + ".json"));
    if (s > size) { size = s; best = name; }
  }
  return best;
}

// Building the scene; the rasters (and the parsed file) are cached by a first load and frame.
// The frame itself is the sprite benchmark's business.
void loadBench(benchmark::State& state, const std::string& name) {
  Game game(benchConfig());
  if (name.empty() || !game.loadScene(name)) { state.SkipWithError("scene does not load"); return; }
  game.frame();
  for (auto _ : state) game.loadScene(name);
  state.counters["objects"] = double(game.scene().objects().size());
  state.counters["rasters"] = double(game.renderer()->stats().spriteRasters);
}

void BM_LoadGeneratedScene(benchmark::State& state) { loadBench(state, generatedScene().string()); }
BENCHMARK(BM_LoadGeneratedScene)->Unit(benchmark::kMillisecond);

void BM_LoadLargestAssetScene(benchmark::State& state) {
  Game probe(benchConfig());
  loadBench(state, largestScene(probe));
}
BENCHMARK(BM_LoadLargestAssetScene)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
