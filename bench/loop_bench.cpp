// The frame loop's own cost, the clone + destroy of a template, and a crowd's routines stopped at once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/assets/assets.h"
#include "platform/scene/behaviour.h"
#include "platform/services/loop.h"
#include "app/game_registry.h"

namespace {
const bool kGameBehaviours = (eg::useGameBehaviours(), true);
}  // namespace

namespace eg {
namespace {

namespace fs = std::filesystem;

int g_sink = 0;

class BenchTicker : public Behaviour {
 public:
  int n = 0;
  void describe(Fields& f) override { f("n", n); }
  void everyFrame() override { g_sink += ++n; }
};

class BenchIdle : public Behaviour {
 public:
  float speed = 1;
  void describe(Fields& f) override { f("speed", speed); }
};

class BenchWaiter : public Behaviour {
 public:
  Routine Wait() {
    for (;;) co_await nextFrame();
  }
};

// A scratch game folder: a data dir for the store and an assets dir with one template.
struct BenchFolder {
  fs::path root = fs::temp_directory_path() / ("eg-bench-" + std::to_string(::getpid()));
  BenchFolder() {
    fs::create_directories(root / "assets" / "templates");
    fs::create_directories(root / "data");
    std::ofstream(root / "assets" / "settings.json") << R"({"firstScene": "None", "layers": ["Default", "Enemy"]})";
    std::ofstream(root / "assets" / "templates" / "bench_enemy.json") << R"({
      "name": "Enemy", "tag": "Enemy", "layer": "Enemy",
      "components": [
        {"type": "SpriteRenderer", "order": 500},
        {"type": "Rigidbody", "bodyType": 1, "gravityScale": 0},
        {"type": "BoxCollider", "size": [1, 2], "isTrigger": true},
        {"type": "BenchTicker", "n": 1},
        {"type": "BenchIdle", "speed": 2}
      ]})";
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

std::unique_ptr<Game> makeGame(const BenchFolder& folder) {
  GameConfig cfg;
  cfg.assetsDir = folder.root / "assets";
  cfg.dataDir = folder.root / "data";
  cfg.seed = 1;
  auto game = std::make_unique<Game>(cfg);
  game->registry().add<BenchTicker>("BenchTicker");
  game->registry().add<BenchIdle>("BenchIdle");
  game->emptyScene("Bench");
  return game;
}

// 500 objects of 3 components; half of them have a behaviour with an every-frame body.
void BM_FrameLoop(benchmark::State& state) {
  BenchFolder folder;
  auto game = makeGame(folder);
  Scene& s = game->scene();
  for (int i = 0; i < 500; ++i) {
    GameObject& o = s.createObject("Object " + std::to_string(i));
    o.setPosition(Vec3{float(i % 20) - 10, float(i / 20) * 0.2f - 5, 0});
    o.addComponent("SpriteRenderer");
    o.addComponent("BenchIdle");
    o.addComponent(i % 2 ? "BenchTicker" : "BenchIdle");
  }
  game->frames(3);
  for (auto _ : state) game->frame();
  benchmark::DoNotOptimize(g_sink);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMicrosecond);

// The same frame with an empty scene: what the loop costs before any object.
void BM_EmptyFrame(benchmark::State& state) {
  BenchFolder folder;
  auto game = makeGame(folder);
  game->frames(3);
  for (auto _ : state) game->frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// Clone a 5-component template, destroy it, and run the frame that removes it.
void BM_CloneDestroy(benchmark::State& state) {
  BenchFolder folder;
  auto game = makeGame(folder);
  Template enemy(game->assets().templ("bench_enemy"));
  if (!enemy) {
    state.SkipWithError("bench template missing");
    return;
  }
  game->frames(3);
  Scene& s = game->scene();
  for (auto _ : state) {
    GameObject& o = s.clone(enemy, Vec2{1, 2}, 0);
    s.destroy(o);
    game->frame();
  }
}
BENCHMARK(BM_CloneDestroy)->Unit(benchmark::kMicrosecond);

// Clone only (destroyed outside the timing, many at once): the cost of building from data.
void BM_Clone(benchmark::State& state) {
  BenchFolder folder;
  auto game = makeGame(folder);
  Template enemy(game->assets().templ("bench_enemy"));
  Scene& s = game->scene();
  int made = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(&s.clone(enemy, Vec2{1, 2}, 0));
    if (++made == 200) {
      state.PauseTiming();
      for (auto* o : s.findAllWithTag("Enemy")) s.destroy(*o);
      game->frame();
      made = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_Clone)->Unit(benchmark::kMicrosecond);

// N objects, each with a waiting routine, switched off at once (their routines end): each
// object should cost its own routines, so the time per object stays flat as N grows.
void BM_SwitchOffRoutineCrowd(benchmark::State& state) {
  const int n = int(state.range(0));
  BenchFolder folder;
  auto game = makeGame(folder);
  game->registry().add<BenchWaiter>("BenchWaiter");
  Scene& s = game->scene();
  GameObject& crowd = s.createObject("Crowd");
  std::vector<BenchWaiter*> waiters;
  for (int i = 0; i < n; ++i)
    waiters.push_back(static_cast<BenchWaiter*>(s.createObject("Waiter", &crowd).addComponent("BenchWaiter")));
  game->frame();
  for (auto _ : state) {
    state.PauseTiming();
    crowd.setActive(true);
    for (BenchWaiter* w : waiters) w->start("Wait", w->Wait());
    game->frame();
    state.ResumeTiming();
    crowd.setActive(false);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SwitchOffRoutineCrowd)->Arg(500)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
