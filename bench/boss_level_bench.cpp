// Frame cost of the boss levels at their busiest: the mothership low over the street with its
// light on and two drops of soldiers below it; the big robot's laser on the hero with soldiers
// from both sides; the spaceport's second robot wave with soldiers at the ship's door. Game
// logic alone, and with the picture.
//   SDL_VIDEODRIVER=offscreen ./boss_level_bench
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/autopilot/autopilot.h"
#include "core/state/character.h"
#include "menus/state/page_of_menu_selection.h"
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

constexpr double kBusiestMothership = 12;   // no pilot: the second drop is in the street
constexpr double kBusiestRobot = 30;        // the laser on the hero, soldiers on both sides
constexpr double kBusiestSpaceport = 42;    // seed 2: the second wave with soldiers at the door

std::unique_ptr<Game> busy(const char* level, int progress, double at, bool pilot, bool render) {
  resetSharedState();
  state::PageOfMenuSelection::isNewSession_3 = false;
  state::PageOfMenuSelection::isNewSession_4 = false;
  GameConfig c;
  c.render = render;
  c.seed = 2;
  c.dataDir = std::filesystem::temp_directory_path() / "eg_boss_bench";
  auto game = std::make_unique<Game>(c);
  game->prefs().setInt("Progress", progress);
  game->loadScene(level);
  if (pilot) installAutopilot(*game);
  // The hero stays in the fight however long the benchmark runs.
  while (game->time().time() < at) {
    state::Character::lives = 100;
    game->frame();
  }
  return game;
}

void frames(benchmark::State& state, std::unique_ptr<Game> game) {
  state.counters["enemies"] = game->scene().countWithTag("Enemy");
  for (auto _ : state) {
    state::Character::lives = 100;
    game->frame();
    if (game->renderer()) benchmark::DoNotOptimize(game->renderer()->stats().drawn);
  }
}

void BM_MothershipFrame(benchmark::State& s) { frames(s, busy("Level_3", 4, kBusiestMothership, false, false)); }
void BM_MothershipFrameDrawn(benchmark::State& s) { frames(s, busy("Level_3", 4, kBusiestMothership, false, true)); }
void BM_BigRobotFrame(benchmark::State& s) { frames(s, busy("Level_4", 5, kBusiestRobot, true, false)); }
void BM_BigRobotFrameDrawn(benchmark::State& s) { frames(s, busy("Level_4", 5, kBusiestRobot, true, true)); }
void BM_SpaceportFrame(benchmark::State& s) { frames(s, busy("Level_5", 6, kBusiestSpaceport, true, false)); }
void BM_SpaceportFrameDrawn(benchmark::State& s) { frames(s, busy("Level_5", 6, kBusiestSpaceport, true, true)); }

BENCHMARK(BM_MothershipFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MothershipFrameDrawn)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BigRobotFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BigRobotFrameDrawn)->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpaceportFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpaceportFrameDrawn)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
