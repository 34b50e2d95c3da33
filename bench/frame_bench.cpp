// Whole frames of the real game drawn at 1920x1080 with SDL's software renderer, timed by the
// game's own --profile: Level 1 played by the autopilot from its start through its busiest
// stretch (soldiers on the street and the roof, traffic, bullets both ways), the menu, and the
// peak memory over rounds of Menu -> Level 1 scene changes with the time to the first frame; and
// Level 8 through its flight over the scrolling city (skyline, stones, traffic, the chase) and
// on into the fighting platform's bursts.
//   ./frame_bench [rounds] [memory [seconds]]   (default 5 rounds, the memory goal speaks of 50;
//     "memory": the rounds alone, in this process, for heap profilers; seconds: of each Level 1
//     visit, 25 by default, through the fight with the vignette, the gifts and the guide windows,
//     since a short visit never sees what the busy street adds)
//   ./frame_bench [rounds] cycles [seconds [scene...]]   rounds (20 by default) of Menu -> scene ->
//     Menu for every scene (or those named), each scene in a process of its own, the autopilot
//     playing each visit (10 s by default): what is resident in the menu after each round (the
//     second against the last: the first settles what the menu keeps), and the peak
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "app/game_run.h"
#include "app/options.h"
#include "core/scene_loader.h"
#include "app/game_registry.h"
#include "menus/level_map.h"
#include "platform/assets/assets.h"
#include "platform/services/frame_profile.h"
#include "platform/scene/loading.h"
#include "platform/services/loop.h"
#include "platform/scene/scene.h"

namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& what) {
  fs::path p = fs::temp_directory_path() / ("eg-frame-bench-" + what + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  return p;
}

int profileScene(const char* scene, double seconds, bool autoplay) {
  eg::Options o;
  o.config.headless = true;
  o.config.render = o.config.profile = o.profile = true;
  o.config.autoplay = autoplay;
  o.config.seed = 3;
  o.config.dataDir = scratch(scene);
  o.scene = scene;
  o.seconds = seconds;
  std::printf("== %s, %.0f s%s\n", scene, seconds, autoplay ? ", autopilot" : "");
  std::fflush(stdout);
  int code = eg::runGame(o);
  fs::remove_all(o.config.dataDir);
  return code;
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Resident memory now (the peak only ever rises; this shows what a round leaves behind).
double residentMb() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  long pages = 0, resident = 0;
  const int got = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return got == 2 ? double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// A scene change as the game makes it, the loader's picture over the old scene while the
// background loader prepares the new one: the slowest load (the
// request to the new scene's first picture; headless, the frame that swaps the scene in waits
// for the loader) and the slowest first frame of a new scene.
struct Loads {
  double slowest = 0, slowestFirst = 0;
  void to(eg::Game& game, const char* scene) {
    auto t0 = std::chrono::steady_clock::now();
    eg::GameObject& loader = game.scene().clone(eg::Template(game.assets().templ("loader")), eg::Vec3{0, 0, 0});
    loader.getComponent<eg::SceneLoader>()->sceneName = scene;
    for (int f = 0; f < 600 && game.scene().name() != scene; ++f) game.frame();
    auto t1 = std::chrono::steady_clock::now();
    game.frame();
    slowest = std::max(slowest, seconds(t0));
    slowestFirst = std::max(slowestFirst, seconds(t1));
  }
};

// A round is Menu -> Level 1 -> Menu -> Level 1 -> Menu, the autopilot playing each visit.
void rounds(int n, int visitSeconds) {
  eg::GameConfig cfg;
  cfg.headless = true;
  cfg.render = cfg.profile = true;
  cfg.autoplay = true;
  cfg.seed = 3;
  cfg.dataDir = scratch("rounds");
  std::printf("== rounds of Menu -> Level 1 -> Menu -> Level 1 -> Menu (autopilot, %d s of Level 1 each)\n", visitSeconds);
  {
    eg::Game game(cfg);
    eg::installAutopilot(game);
    Loads loads;
    double peak1 = 0, menu1 = 0;
    game.loadScene("Menu");
    game.frames(60);
    for (int r = 1; r <= n; ++r) {
      for (int visit = 0; visit < 2; ++visit) {
        // As its map button enters it: a visit that kept the last one's class-wide values would
        // open on the level already won and leave it at once.
        eg::findMapEntry("Two Button")->enter(game);
        loads.to(game, "Level_1");
        game.frames(visitSeconds * 60);
        loads.to(game, "Menu");
        game.frames(60);
      }
      if (r == 1) {
        peak1 = eg::FrameProfile::peakRssMb();
        menu1 = residentMb();
      }
      // The profile only makes every frame drawn here; its record of frames would grow by a
      // few kilobytes a round and read as the game's.
      if (eg::FrameProfile* p = game.profile()) p->restart();
    }
    const double peak = eg::FrameProfile::peakRssMb(), menu = residentMb();
    std::printf("rounds %d: peak RSS %.1f MB after the first round, %.1f MB after all (%+.1f %%); resident in the "
                "menu %.1f MB after the first, %.1f MB after all (%+.1f %%)\n",
                n, peak1, peak, 100.0 * (peak - peak1) / peak1, menu1, menu, 100.0 * (menu - menu1) / menu1);
    std::printf("slowest scene load %.3f s from the request to the first picture; slowest first frame %.3f s\n",
                loads.slowest, loads.slowestFirst);
  }
  fs::remove_all(cfg.dataDir);
}

// How the level map enters a scene (a level's entry values), when it is on the map.
void enterFromMap(eg::Game& game, const std::string& scene) {
  for (const char* button : {"One Button", "Two Button", "Three Button", "Four Button", "Five Button", "Six Button",
                             "Seven Button", "Eight Button", "Nine Button", "Ten Button", "Final Button",
                             "Challenges Button"})
    if (const eg::MapEntry* e = eg::findMapEntry(button); e && scene == e->scene) e->enter(game);
}

// Rounds of Menu -> scene -> Menu: the menu's resident memory after each round (a scene that
// leaves something behind each time grows it), and the peak.
void cycles(const std::string& scene, int n, int visitSeconds) {
  eg::GameConfig cfg;
  cfg.headless = true;
  cfg.render = cfg.profile = true;
  cfg.autoplay = true;
  cfg.seed = 3;
  cfg.dataDir = scratch("cycles");
  {
    eg::Game game(cfg);
    eg::installAutopilot(game);
    Loads loads;
    game.loadScene("Menu");
    game.frames(60);
    double menu1 = 0, peak1 = 0;
    std::string each;   // the menu's resident memory after each round
    for (int r = 1; r <= n; ++r) {
      enterFromMap(game, scene);
      loads.to(game, scene.c_str());
      game.frames(visitSeconds * 60);
      loads.to(game, "Menu");
      game.frames(60);
      if (r == std::min(n, 2)) {   // the first visit settles what the menu keeps of the scene
        menu1 = residentMb();
        peak1 = eg::FrameProfile::peakRssMb();
      }
      char mb[16];
      std::snprintf(mb, sizeof mb, " %.1f", residentMb());
      each += mb;
      if (eg::FrameProfile* p = game.profile()) p->restart();
    }
    const double menu = residentMb(), peak = eg::FrameProfile::peakRssMb();
    std::printf("cycles %-10s %d rounds of %d s: resident in the menu %.1f MB after the second, %.1f MB after all "
                "(%+.1f %%); peak RSS %.1f MB after the second, %.1f MB after all\n  in the menu after each round (MB):%s\n",
                scene.c_str(), n, visitSeconds, menu1, menu, 100.0 * (menu - menu1) / menu1, peak1, peak, each.c_str());
    std::fflush(stdout);
  }
  fs::remove_all(cfg.dataDir);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  eg::useGameBehaviours();
  const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int visit = argc > 3 ? std::max(1, std::atoi(argv[3])) : 25;
  if (argc > 2 && std::string(argv[2]) == "memory") {
    rounds(n, visit);
    return 0;
  }
  // Each part in a process of its own, so each peak memory figure is its own.
  auto apart = [](auto part) {
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
      const int c = part();
      std::fflush(stdout);
      std::_Exit(c);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
  };
  if (argc > 2 && std::string(argv[2]) == "cycles") {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const int seconds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    std::vector<std::string> scenes(argv + std::min(argc, 4), argv + argc);
    if (scenes.empty())
      scenes = {"Intro", "Level_1", "Level_2", "Level_3", "Level_4", "Level_5", "Level_6",
                "Level_7", "Level_8", "Level_9", "Final", "Challenges"};
    int code = 0;
    for (const std::string& scene : scenes) code |= apart([&] { cycles(scene, count, seconds); return 0; });
    return code;
  }
  int code = apart([] { return profileScene("Level_1", 25, true); });
  code |= apart([] { return profileScene("Level_8", 60, true); });
  code |= apart([] { return profileScene("Menu", 10, false); });
  code |= apart([n, visit] { rounds(n, visit); return 0; });
  return code;
}
