// Logic and physics of Level 1 with N ground soldiers on its street (headless, nothing drawn),
// once they have landed. Logic must grow in proportion to N, not faster (ground checks are
// queries that sync only what moved).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/autopilot/autopilot.h"
#include "core/class_wide.h"
#include "core/names.h"
#include "app/game_registry.h"
#include "ground/state/scenario_1.h"
#include "platform/assets/assets.h"
#include "platform/services/frame_profile.h"
#include "platform/services/loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/shared_state.h"

namespace {

namespace fs = std::filesystem;
const bool kGameBehaviours = (eg::useGameBehaviours(), true);
// The street between Level 1's walls, and a soldier's capsule (0.66 x 1.5) with room around it.
constexpr float kLeftX = -9.0f;
constexpr float kSpacingX = 0.8f;
constexpr int kColumns = 23;   // up to x = 8.6, inside the right wall
constexpr float kStreetY = -1.5f;
constexpr float kRowHeight = 1.6f;
constexpr int kSettleFrames = 150;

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
    // Then the soldiers are left alone with a hero who does not die of them.
    game.beforeFrame = [](eg::Game&) { eg::state::Character::lives = 100; };
    eg::Template soldier(game.assets().templ("enemy_soldier"));
    if (!soldier) { state.SkipWithError("no enemy_soldier template"); return; }
    // Side by side between the street's walls, a soldier's width apart, in as many rows as it
    // takes, each a soldier's height above the last: crowded, but no two spawned inside each other.
    for (int i = 0; i < n; ++i) {
      const int column = i % kColumns, row = i / kColumns;
      game.scene().clone(soldier, eg::Vec3(kLeftX + kSpacingX * float(column), kStreetY + kRowHeight * float(row), 0));
    }
    game.frames(kSettleFrames);   // the rows land on each other and the street
    if (eg::state::Scenario_1::lives <= 0) {
      state.SkipWithError("the level ended before the timed frames");
      return;
    }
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
    int standing = 0;   // all of them, or the figures are not of N soldiers
    for (eg::GameObject* o : game.scene().findAllWithTag(eg::tag::Enemy)) standing += o->name() == "Alien Soldier";
    state.counters["soldiers"] = standing;
  }
  fs::remove_all(cfg.dataDir);
}
BENCHMARK(BM_Level1Soldiers)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
