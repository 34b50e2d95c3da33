// The time from starting the program to its first frame on the screen, side by side with a
// minimal SDL program that presents one frame the same way (offscreen video, a software target of
// the same size). Each run is a fresh process, timed from its spawn to the moment its first
// present returned, which it prints on the steady clock: the minimal program (this one with
// --minimal), then the game's first frame of each scene (--headless --frames 1 --profile) with an
// empty data folder (no pictures kept yet), again with the folder that start filled (the second
// start: pictures from the cache, though a first start's choices, the language, change what the
// menu shows), and a third time.
//   ./first_frame_bench [rounds] [--size WxH] [--game PATH]   (default 7 rounds, 1920x1080,
//     the game beside this program)
//   ./first_frame_bench --minimal [--size WxH]
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

int minimal(int w, int h) {
  SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!r) return 1;
  SDL_SetRenderDrawColor(r, 20, 40, 80, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
  std::printf("presented at %.6f s of the steady clock\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  SDL_Quit();
  return 0;
}

// Seconds from spawning the program to its first present (the "presented at" it prints), and to
// its exit; negative when it failed.
struct Timing { double presented = -1, exited = -1; };
Timing timed(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const fs::path said = fs::temp_directory_path() / ("eg-first-frame-out-" + std::to_string(::getpid()));
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  Timing t;
  const auto t0 = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return t;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto t1 = std::chrono::steady_clock::now();
  const double start = std::chrono::duration<double>(t0.time_since_epoch()).count();
  std::string out;
  if (FILE* f = std::fopen(said.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  std::error_code ec;
  fs::remove(said, ec);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return t;
  t.exited = std::chrono::duration<double>(t1 - t0).count();
  if (const size_t at = out.find("presented at "); at != std::string::npos)
    t.presented = std::strtod(out.c_str() + at + 13, nullptr) - start;
  return t;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

fs::path self() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 7, w = 1920, h = 1080;
  bool justMinimal = false;
  fs::path game = self().parent_path() / "earthguard";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--minimal") justMinimal = true;
    else if (a == "--size" && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &w, &h);
    else if (a == "--game" && i + 1 < argc) game = argv[++i];
    else rounds = std::max(1, std::atoi(a.c_str()));
  }
  if (justMinimal) return minimal(w, h);
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  const char* scenes[] = {"Menu", "Level_1"};
  const char* starts[] = {"first start ", "second start", "third start "};
  std::vector<Timing> base;
  std::vector<Timing> runs[2][3];
  for (int r = 0; r < rounds; ++r) {
    base.push_back(timed({self().string(), "--minimal", "--size", size}));
    for (int s = 0; s < 2; ++s) {
      const fs::path data = fs::temp_directory_path() / ("eg-first-frame-" + std::to_string(::getpid()) + "-" + scenes[s]);
      std::error_code ec;
      fs::remove_all(data, ec);
      const std::vector<std::string> run = {game.string(), "--headless", "--scene", scenes[s], "--frames", "1",
                                            "--profile", "--size", size, "--data-dir", data.string()};
      for (auto& start : runs[s]) start.push_back(timed(run));
      fs::remove_all(data, ec);
    }
  }
  auto failed = [](const std::vector<Timing>& v) {
    return std::any_of(v.begin(), v.end(), [](const Timing& t) { return t.presented < 0; });
  };
  bool bad = failed(base);
  for (auto& scene : runs)
    for (auto& start : scene) bad = bad || failed(start);
  if (bad) {
    std::fprintf(stderr, "first_frame_bench: a run failed or did not say when it presented (is %s built?)\n",
                 game.string().c_str());
    return 1;
  }
  auto med = [](const std::vector<Timing>& v, double Timing::*field) {
    std::vector<double> x;
    for (const Timing& t : v) x.push_back(t.*field);
    return median(x);
  };
  const double b = med(base, &Timing::presented);
  std::printf("first frame at %s, medians of %d rounds: seconds from spawn to the first present (and to exit)\n",
              size.c_str(), rounds);
  std::printf("  minimal SDL program    %.4f s         (%.4f s)\n", b, med(base, &Timing::exited));
  for (int s = 0; s < 2; ++s)
    for (int k = 0; k < 3; ++k) {
      const double p = med(runs[s][k], &Timing::presented);
      std::printf("  %-8s %s  %.4f s %5.1fx  (%.4f s)\n", scenes[s], starts[k], p, p / b, med(runs[s][k], &Timing::exited));
    }
  return 0;
}
