// Frame cost of the last two levels at their busiest: level 9 with the robot bomber bombing the
// hero beside the shuttling platform and the flying traffic, and the king's hall with the king
// throwing, both printers at work, soldiers, the rotating gun and the robot bomber; game logic
// alone, and with the picture.
//   SDL_VIDEODRIVER=offscreen ./boss_finale_bench
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/autopilot/autopilot.h"
#include "bosses/security_gun_controller.h"
#include "bosses/state/scenario_10.h"
#include "core/class_wide.h"
#include "app/game_registry.h"
#include "menus/state/page_of_menu_selection.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/render/render.h"
#include "platform/scene/shared_state.h"

namespace {
const bool kGameBehaviours = (eg::useGameBehaviours(), true);
}  // namespace

namespace eg {
namespace {

std::unique_ptr<Game> newGame(bool render, const char* folder) {
  resetSharedState();
  GameConfig c;
  c.render = render;
  c.seed = 3;
  c.dataDir = std::filesystem::temp_directory_path() / folder;
  return std::make_unique<Game>(c);
}

// The gun is knocked out at once; the bomber comes two seconds later and hunts a hero who
// cannot die.
std::unique_ptr<Game> bomberOverTheDeck(bool render) {
  auto game = newGame(render, "eg_level_9_bench");
  state::PageOfMenuSelection::isNewSession_7 = false;
  game->prefs().setInt("Progress", 10);
  game->loadScene("Level_9");
  game->frame();
  if (GameObject* gun = game->scene().find("Security Gun"))
    gun->getComponent<SecurityGunController>()->lives = 0;
  while (game->time().time() < 8) {
    state::Character::lives = 1000000;
    game->frame();
  }
  return game;
}

// The whole cast at once: the forces are kept from running out, so the bomber's stage comes.
std::unique_ptr<Game> hallAtWar(bool render) {
  auto game = newGame(render, "eg_final_bench");
  game->prefs().setInt("Progress", 11);
  game->prefs().setInt("NewSession", 0);
  game->loadScene("Final");
  installAutopilot(*game);
  while (state::Scenario_10::stage < 2 || game->time().time() < 30) {
    state::Character::lives = 1000000;
    state::Scenario_10::lives = 1000;
    game->frame();
  }
  return game;
}

template <std::unique_ptr<Game> (*Make)(bool)>
void logic(benchmark::State& state) {
  auto game = Make(false);
  for (auto _ : state) {
    state::Character::lives = 1000000;
    state::Scenario_10::lives = 1000;
    game->frame();
  }
}

template <std::unique_ptr<Game> (*Make)(bool)>
void drawn(benchmark::State& state) {
  auto game = Make(true);
  for (auto _ : state) {
    state::Character::lives = 1000000;
    state::Scenario_10::lives = 1000;
    game->frame();
    benchmark::DoNotOptimize(game->renderer()->stats().drawn);
  }
}

BENCHMARK(logic<bomberOverTheDeck>)->Name("BM_Level9BomberFrame")->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(drawn<bomberOverTheDeck>)->Name("BM_Level9BomberFrameDrawn")->Iterations(120)->Unit(benchmark::kMillisecond);
BENCHMARK(logic<hallAtWar>)->Name("BM_FinalHallFrame")->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(drawn<hallAtWar>)->Name("BM_FinalHallFrameDrawn")->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace eg

BENCHMARK_MAIN();
