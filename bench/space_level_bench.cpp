// Frame cost of the space levels at their busiest, flown by the autopilot: the asteroid belt with a
// wave of rocks on the screen, a comet, the near stars and bolts in flight; the battle with a
// formation of fighters firing. Game logic alone, and with the picture.
//   SDL_VIDEODRIVER=offscreen ./space_level_bench
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/autopilot/autopilot.h"
#include "menus/state/page_of_menu_selection.h"
#include "space/state/space_ship_controller.h"
#include "app/game_registry.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "platform/scene/shared_state.h"

namespace {
const bool kGameBehaviours = (eg::useGameBehaviours(), true);
}  // namespace

namespace eg {
namespace {

constexpr double kBusiestBelt = 18;     // seconds in: the third wave meets the ship
constexpr double kBusiestBattle = 40;   // seed 1: a wedge of fighters fires at the ship

std::unique_ptr<Game> busy(const char* level, int progress, uint64_t seed, double at, bool render) {
  resetSharedState();
  state::PageOfMenuSelection::isNewSession_6 = false;
  GameConfig c;
  c.render = render;
  c.seed = seed;
  c.dataDir = std::filesystem::temp_directory_path() / "eg_space_bench";
  auto game = std::make_unique<Game>(c);
  game->prefs().setInt("Progress", progress);
  game->loadScene(level);
  installAutopilot(*game);
  state::SpaceShipController::lives = 1000000;   // stay in the fight however long the benchmark runs
  while (game->time().time() < at) game->frame();
  return game;
}

std::unique_ptr<Game> busyBelt(bool render) { return busy("Level_6", 7, 4, kBusiestBelt, render); }
std::unique_ptr<Game> busyBattle(bool render) { return busy("Level_7", 8, 1, kBusiestBattle, render); }

void BM_AsteroidBeltFrame(benchmark::State& state) {
  auto game = busyBelt(false);
  state.counters["rocks"] = game->scene().countWithTag("Asteroid");
  for (auto _ : state) game->frame();
}
BENCHMARK(BM_AsteroidBeltFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_AsteroidBeltFrameDrawn(benchmark::State& state) {
  auto game = busyBelt(true);
  for (auto _ : state) {
    game->frame();
    // A headless frame is drawn when someone looks at it.
    benchmark::DoNotOptimize(game->renderer()->stats().drawn);
  }
}
BENCHMARK(BM_AsteroidBeltFrameDrawn)->Iterations(120)->Unit(benchmark::kMillisecond);

void BM_SpaceBattleFrame(benchmark::State& state) {
  auto game = busyBattle(false);
  state.counters["enemies"] = game->scene().countWithTag("Enemy");
  for (auto _ : state) game->frame();
}
BENCHMARK(BM_SpaceBattleFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_SpaceBattleFrameDrawn(benchmark::State& state) {
  auto game = busyBattle(true);
  for (auto _ : state) {
    game->frame();
    benchmark::DoNotOptimize(game->renderer()->stats().drawn);
  }
}
BENCHMARK(BM_SpaceBattleFrameDrawn)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
