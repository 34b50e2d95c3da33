// Frame cost of the Challenges mode at 10000 points, its busiest spawn rate (a soldier every
// second, a flying robot every 2 s), after 40 s of it, played by the autopilot: game logic
// alone, and with the picture.
//   SDL_VIDEODRIVER=offscreen ./challenges_bench
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/autopilot/autopilot.h"
#include "core/state/character.h"
#include "challenges/state/scenario_11.h"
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

constexpr double kBusiest = 40;   // seconds in: the street and the sky are full

std::unique_ptr<Game> busyChallenges(bool render) {
  resetSharedState();
  GameConfig c;
  c.render = render;
  c.seed = 4;
  c.dataDir = std::filesystem::temp_directory_path() / "eg_challenges_bench";
  auto game = std::make_unique<Game>(c);
  game->prefs().setInt("NewChallenge", 0);
  game->loadScene("Challenges");
  installAutopilot(*game);
  game->frame();   // the run starts from 0 points on its first frame
  state::Scenario_11::currentScores = 10000;
  while (game->time().time() < kBusiest) {
    state::Character::lives = 1000000;   // stay in the fight however long the benchmark runs
    game->frame();
  }
  return game;
}

void BM_ChallengesAt10000PointsFrame(benchmark::State& state) {
  auto game = busyChallenges(false);
  for (auto _ : state) game->frame();
}
BENCHMARK(BM_ChallengesAt10000PointsFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_ChallengesAt10000PointsFrameDrawn(benchmark::State& state) {
  auto game = busyChallenges(true);
  for (auto _ : state) {
    game->frame();
    benchmark::DoNotOptimize(game->renderer()->stats().drawn);
  }
}
BENCHMARK(BM_ChallengesAt10000PointsFrameDrawn)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
