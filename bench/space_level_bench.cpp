// Frame cost of the asteroid belt at its busiest (a wave of rocks on the screen, a comet, the
// near stars, bolts in flight), flown by the autopilot: game logic alone, and with the picture.
//   SDL_VIDEODRIVER=offscreen ./space_level_bench
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/autopilot/autopilot.h"
#include "core/state/page_of_menu_selection.h"
#include "core/state/space_ship_controller.h"
#include "game_registry.h"
#include "platform/loop.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/shared_state.h"

namespace {
const bool kGameBehaviours = (eg::useGameBehaviours(), true);
}  // namespace

namespace eg {
namespace {

constexpr double kBusiest = 18;   // seconds in: the third wave meets the ship

std::unique_ptr<Game> busyBelt(bool render) {
  resetSharedState();
  state::PageOfMenuSelection::isNewSession_6 = false;
  GameConfig c;
  c.render = render;
  c.seed = 4;
  c.dataDir = std::filesystem::temp_directory_path() / "eg_space_bench";
  auto game = std::make_unique<Game>(c);
  game->prefs().setInt("Progress", 7);
  game->loadScene("Level_6");
  installAutopilot(*game);
  state::SpaceShipController::lives = 1000000;   // stay in the fight however long the benchmark runs
  while (game->time().time() < kBusiest) game->frame();
  return game;
}

void BM_AsteroidBeltFrame(benchmark::State& state) {
  auto game = busyBelt(false);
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

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
