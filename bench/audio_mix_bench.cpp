// What mixing costs in a fight: Level 1 played by the autopilot with its music and effects, the
// mix written to a scratch file as a device's callback would take it. Reported as the share of
// one core the mix needs in real time (goal: at most 2 %), beside the mix alone per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/autopilot/autopilot.h"
#include "app/game_registry.h"
#include "core/audio_volumes.h"
#include "core/names.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"
#include "platform/audio/music_player.h"
#include "platform/audio/song.h"
#include "platform/scene/shared_state.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"

namespace {

namespace fs = std::filesystem;
const bool kGameBehaviours = (eg::useGameBehaviours(), true);
constexpr double kFightSeconds = 60;

void BM_FightMix(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("eg-mix-bench-" + std::to_string(::getpid()));
  double mixed = 0, heard = 0;
  for (auto _ : state) {
    eg::resetSharedState();
    eg::GameConfig cfg;
    cfg.seed = 3;
    cfg.dataDir = dir;
    eg::Game game(cfg);
    game.prefs().setString(eg::key::GameLanguage, eg::value::English);
    game.prefs().setInt(eg::key::Progress, 2);
    eg::applyVolumes(game);
    eg::installAutopilot(game);
    game.audio().startCapture(dir / "fight.wav");
    game.loadScene("Level_1");
    game.frames(int(kFightSeconds * 60));
    game.audio().stopCapture();
    mixed += game.audio().mixSeconds();
    heard += kFightSeconds;
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  state.counters["core_percent"] = 100 * mixed / heard;
  state.counters["mix_ms_per_s"] = 1000 * mixed / heard;
}
BENCHMARK(BM_FightMix)->Unit(benchmark::kMillisecond)->Iterations(2);

// The music of the busiest theme alone, a second at a time.
void BM_ThemeSecond(benchmark::State& state) {
  eg::GameConfig cfg;
  cfg.dataDir = fs::temp_directory_path() / ("eg-theme-bench-" + std::to_string(::getpid()));
  eg::Game game(cfg);
  const eg::Song* song = game.audio().musicLibrary().song("final");
  if (!song) { state.SkipWithError("no final theme"); return; }
  eg::Mixer mixer;
  mixer.music().play(song, 0.01f);
  std::vector<float> out(2 * 44100);
  for (auto _ : state) mixer.render(out.data(), 44100);
  // Seconds of work per second of music, as a percentage of one core.
  state.counters["core_percent"] = benchmark::Counter(double(state.iterations()) / 100.0,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ThemeSecond)->Unit(benchmark::kMillisecond);

// A dozen shots and explosions at once over the music: the effects' share.
void BM_BusyEffects(benchmark::State& state) {
  eg::GameConfig cfg;
  cfg.dataDir = fs::temp_directory_path() / ("eg-fx-bench-" + std::to_string(::getpid()));
  eg::Game game(cfg);
  const eg::SoundClip* shot = game.assets().sound("shot_hero");
  const eg::SoundClip* boom = game.assets().sound("explosion");
  if (!shot || !boom) { state.SkipWithError("no shot or explosion"); return; }
  eg::Mixer mixer;
  std::vector<float> out(2 * 735);
  int frame = 0;
  for (auto _ : state) {
    // A frame of a heavy fight: new shots every few frames, an explosion now and then.
    if (frame % 4 == 0) mixer.play({.clip = shot, .pan = 0.3f, .rate = 1.02f});
    if (frame % 30 == 0) mixer.play({.clip = boom, .pan = -0.5f});
    mixer.render(out.data(), 735);
    ++frame;
  }
  state.counters["voices"] = mixer.voiceCount();
}
BENCHMARK(BM_BusyEffects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
