// Frame cost of Level 2 at its busiest: the robot pair in the air over soldiers walking in,
// bullets both ways, played by the autopilot: game logic alone, and with the picture.
//   SDL_VIDEODRIVER=offscreen ./level_2_bench
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/autopilot/autopilot.h"
#include "core/state/character.h"
#include "menus/state/page_of_menu_selection.h"
#include "ground/state/scenario_2.h"
#include "app/game_registry.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"
#include "platform/scene/shared_state.h"

namespace {
const bool kGameBehaviours = (eg::useGameBehaviours(), true);
}  // namespace

namespace eg {
namespace {

std::unique_ptr<Game> pairInTheAir(bool render) {
  resetSharedState();
  state::PageOfMenuSelection::isNewSession_2 = false;
  GameConfig c;
  c.render = render;
  c.seed = 3;
  c.dataDir = std::filesystem::temp_directory_path() / "eg_level_2_bench";
  auto game = std::make_unique<Game>(c);
  game->prefs().setInt("Progress", 3);
  game->loadScene("Level_2");
  installAutopilot(*game);
  // Until the pair has come down among the soldiers.
  double pairAt = -1;
  while (pairAt < 0 || game->time().time() < pairAt + 3) {
    state::Character::lives = 1000000;   // stay in the fight however long the benchmark runs
    game->frame();
    if (pairAt < 0 && state::Scenario_2::stage >= 4) pairAt = game->time().time();
  }
  return game;
}

void BM_Level2PairFrame(benchmark::State& state) {
  auto game = pairInTheAir(false);
  for (auto _ : state) {
    state::Character::lives = 1000000;
    game->frame();
  }
}
BENCHMARK(BM_Level2PairFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_Level2PairFrameDrawn(benchmark::State& state) {
  auto game = pairInTheAir(true);
  for (auto _ : state) {
    state::Character::lives = 1000000;
    game->frame();
    benchmark::DoNotOptimize(game->renderer()->stats().drawn);
  }
}
BENCHMARK(BM_Level2PairFrameDrawn)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
