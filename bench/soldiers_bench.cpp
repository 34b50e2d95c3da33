// Logic and physics of Level 1 with N ground soldiers on its street (headless, nothing drawn),
// 60 frames after they land. Logic must grow in proportion to N, not faster (ground checks are
// queries that sync only what moved). Physics of so dense a pile is Box2D's own pair search.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/autopilot/autopilot.h"
#include "game_registry.h"
#include "platform/assets.h"
#include "platform/frame_profile.h"
#include "platform/loop.h"
#include "platform/scene.h"
#include "platform/shared_state.h"

namespace {

namespace fs = std::filesystem;
const bool kGameBehaviours = (eg::useGameBehaviours(), true);

void BM_Level1Soldiers(benchmark::State& state) {
  const int n = int(state.range(0));
  eg::resetSharedState();   // each count starts from the same hero, not the last run's
  eg::GameConfig cfg;
  cfg.seed = 3;
  cfg.profile = true;   // logic and physics timed apart
  cfg.dataDir = fs::temp_directory_path() / ("eg-soldiers-bench-" + std::to_string(::getpid()));
  {
    eg::Game game(cfg);
    if (!game.loadScene("Level_1")) { state.SkipWithError("Level_1 does not load"); return; }
    eg::installAutopilot(game);   // closes the start window and the guides
    game.frames(240);
    game.beforeFrame = nullptr;   // then the soldiers are left alone
    eg::Template soldier(game.assets().templ("enemy_soldier"));
    if (!soldier) { state.SkipWithError("no enemy_soldier template"); return; }
    for (int i = 0; i < n; ++i)
      game.scene().clone(soldier, eg::Vec3(-7.5f + 15.0f * float(i) / float(n), -1.5f + 0.01f * float(i % 7), 0));
    game.frames(30);   // they land on the street
    const size_t before = game.profile()->frames();
    for (auto _ : state) game.frame();
    // Means over the timed frames only.
    eg::FrameProfile& p = *game.profile();
    double logic = 0, physics = 0;
    const auto& all = p.samples();
    for (size_t i = before; i < all.size(); ++i) {
      logic += all[i].logic;
      physics += all[i].physics;
    }
    const double frames = double(std::max<size_t>(1, all.size() - before));
    state.counters["logic_ms"] = 1000 * logic / frames;
    state.counters["physics_ms"] = 1000 * physics / frames;
  }
  fs::remove_all(cfg.dataDir);
}
BENCHMARK(BM_Level1Soldiers)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
