// Renderer figures (not tests): N sprites (0, 100, 1000, 5000) on the software renderer against
// SDL's testsprite2 loop over the same picture, and loading a big scene once its rasters are cached. The game is in profile mode, so every render call really draws (a headless
// renderer otherwise only notes that a frame is due).
//   SDL_VIDEODRIVER=offscreen ./render_bench
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/assets/assets.h"
#include "platform/render/camera.h"
#include "platform/services/loop.h"
#include "platform/base/random.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "platform/render/ui.h"
#include "app/game_registry.h"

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
const char* kPicture = "test_arrow";   // soft edges and transparent corners, as a game sprite has

// SDL's testsprite2 loop: N copies of one blended picture at their own size, each moving by its
// own velocity and bouncing off the edges, over a grey clear, one present per frame. The engine
// draws the same picture from the same places through a scene; the bare loop is testsprite2's
// own calls. The picture is saved as a BMP so testsprite2 itself can be run on it:
//   SDL_VIDEODRIVER=offscreen testsprite2 --renderer software --geometry 1920x1080 N PICTURE.bmp
struct Mover { float x, y, vx, vy; };

std::vector<Mover> movers(int n, int w, int h) {
  std::vector<Mover> out;
  Random rnd(uint64_t(42));
  for (int i = 0; i < n; ++i) {
    float vx = 0, vy = 0;
    while (vx == 0 && vy == 0) {
      vx = float(int(rnd.range(0.0f, 5.0f)) - 2);
      vy = float(int(rnd.range(0.0f, 5.0f)) - 2);
    }
    out.push_back({rnd.range(0.0f, float(1920 - w)), rnd.range(0.0f, float(1080 - h)), vx, vy});
  }
  return out;
}

void move(Mover& m, int w, int h) {
  m.x += m.vx;
  if (m.x < 0 || m.x >= float(1920 - w)) { m.vx = -m.vx; m.x += m.vx; }
  m.y += m.vy;
  if (m.y < 0 || m.y >= float(1080 - h)) { m.vy = -m.vy; m.y += m.vy; }
}

void BM_EngineSprites(benchmark::State& state) {
  Game game(benchConfig());
  Scene& scene = game.emptyScene();
  Renderer& r = *game.renderer();
  const Sprite* sprite = game.assets().sprite(kPicture);
  const float ppu = r.pixelsPerUnit();
  SDL_Surface* pic = Renderer::rasterise(*sprite, ppu);
  if (!pic) { state.SkipWithError("the picture does not rasterise"); return; }
  const int w = pic->w, h = pic->h;
  SDL_SaveBMP(pic, (fs::temp_directory_path() / "eg_render_bench_picture.bmp").string().c_str());
  SDL_FreeSurface(pic);
  std::vector<Mover> list = movers(int(state.range(0)), w, h);
  std::vector<GameObject*> objects;
  auto place = [&](GameObject& o, const Mover& m) {   // top-left pixel to the sprite's pivot in world units
    o.setLocalPosition({(m.x + float(w) * sprite->pivot.x) / ppu - 8.8889f, 5 - (m.y + float(h) * (1 - sprite->pivot.y)) / ppu, 0});
  };
  for (const Mover& m : list) {
    GameObject& o = scene.newObject("S", nullptr);
    objects.push_back(&o);
    place(o, m);
    auto& sr = static_cast<SpriteRenderer&>(scene.newComponent(o, "SpriteRenderer"));
    sr.sprite = sprite;
    scene.startNewObjects(o);
  }
  if (Camera* cam = scene.mainCamera()) cam->background = {0xa0 / 255.0f, 0xa0 / 255.0f, 0xa0 / 255.0f, 1};
  r.render(scene);
  for (auto _ : state) {
    for (size_t i = 0; i < list.size(); ++i) {
      move(list[i], w, h);
      place(*objects[i], list[i]);
    }
    r.render(scene);
  }
  state.counters["drawn"] = r.stats().drawn;
}
BENCHMARK(BM_EngineSprites)->Arg(0)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_BareTestsprite2Loop(benchmark::State& state) {
  Game game(benchConfig());
  game.emptyScene();
  Renderer& r = *game.renderer();
  auto* sdl = static_cast<SDL_Renderer*>(r.sdlRenderer());
  const Sprite* sprite = game.assets().sprite(kPicture);
  SDL_Surface* pic = Renderer::rasterise(*sprite, r.pixelsPerUnit());
  SDL_Texture* tex = SDL_CreateTextureFromSurface(sdl, pic);
  const int w = pic->w, h = pic->h;
  SDL_FreeSurface(pic);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  std::vector<Mover> list = movers(int(state.range(0)), w, h);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(sdl, 0xa0, 0xa0, 0xa0, 0xff);
    SDL_RenderClear(sdl);
    for (Mover& m : list) {
      move(m, w, h);
      const SDL_Rect at{int(m.x), int(m.y), w, h};
      SDL_RenderCopy(sdl, tex, nullptr, &at);
    }
    SDL_RenderPresent(sdl);
  }
  SDL_DestroyTexture(tex);
}
BENCHMARK(BM_BareTestsprite2Loop)->Arg(0)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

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
