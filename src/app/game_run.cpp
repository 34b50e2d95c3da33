#include "app/game_run.h"

#include "app/autopilot/autopilot.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/input_script.h"
#include "app/script_player.h"
#include "app/state_dump.h"
#include "platform/assets.h"
#include "platform/frame_profile.h"
#include "platform/loop.h"
#include "platform/render.h"
#include "platform/settings.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/web_page.h"
#endif

namespace eg {

namespace {

// With a script and no length given, the run goes on this long after its last event.
constexpr double kScriptTail = 1.0;

int fail(const std::string& message) {
  std::fprintf(stderr, "earthguard: %s\n", message.c_str());
  return 1;
}

// Decides when the run is over: the script has ended and the asked length is reached.
class RunEnd {
 public:
  RunEnd(const Options& o, const ScriptPlayer* script) : o_(&o), script_(script) {}
  bool reached(const Game& game, int framesRun) const {
    double now = game.time().unscaledTime();
    if (script_ && !script_->finished()) return false;
    if (o_->frames) return framesRun >= *o_->frames;
    if (o_->seconds) return now + 1e-9 >= *o_->seconds;
    if (script_) return now + 1e-9 >= script_->lastEventTime() + kScriptTail;
    return false;   // until the game quits
  }

 private:
  const Options* o_;
  const ScriptPlayer* script_;
};

}  // namespace

bool displayAvailable(std::string& why) {
#if defined(__linux__)
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  if ((!x || !*x) && (!wl || !*wl)) {
    why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = std::string("cannot start video: ") + SDL_GetError();
    return false;
  }
  SDL_Window* w = SDL_CreateWindow("earthguard", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16, SDL_WINDOW_HIDDEN);
  if (!w) why = std::string("cannot open a window: ") + SDL_GetError();
  else SDL_DestroyWindow(w);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return w != nullptr;
}

// One run of the game, stepped a frame at a time: by a loop on the desktop, by the browser's
// frame callback on the web (which never lets a loop block it).
class GameRun {
 public:
  explicit GameRun(const Options& o) : o_(o), end_(o_, nullptr) {}

  // 0 when the game is ready for its first frame, else the exit code.
  int start() {
    GameConfig config = o_.config;
    if (!o_.script.empty()) {
      InputScript script;
      std::vector<std::string> errors;
      if (!loadScript(o_.script, script, errors)) {
        for (auto& e : errors) std::fprintf(stderr, "earthguard: %s\n", e.c_str());
        return 1;
      }
      if (script.has(ScriptAction::Screenshot)) config.render = true;
      player_ = std::make_unique<ScriptPlayer>(std::move(script));
    }
    if (!o_.screenshot.empty()) config.render = true;

    if (!config.headless) {
      std::string why;
      if (!displayAvailable(why)) return fail(why + "; run with --headless");
    }

    game_ = std::make_unique<Game>(config);
    Game& game = *game_;
    std::string scene = o_.scene.empty() ? game.settings().firstScene : o_.scene;
    if (!game.assets().sceneExists(scene)) return fail("unknown scene \"" + scene + "\"");
    if (!applyPrefs(game.prefs(), o_.prefs)) return fail("could not write every --pref into the store");
    if (!game.loadScene(scene)) return fail("cannot load the scene \"" + scene + "\"");

    if (player_) game.beforeFrame = [this](Game& g) { player_->update(g); };
    if (config.autoplay) installAutopilot(game);   // after the script, which keeps running first
    end_ = RunEnd(o_, player_.get());
    last_ = SDL_GetPerformanceCounter();
    return 0;
  }

  // One frame; false once the run is over.
  bool step() {
    Game& game = *game_;
    if (game.quitRequested() || end_.reached(game, framesRun_)) return false;
    if (game.config().headless) {
      game.frame();
    } else {
      uint64_t now = SDL_GetPerformanceCounter();
      const double freq = double(SDL_GetPerformanceFrequency());
      float dt = std::clamp(float(double(now - last_) / freq), 0.0f, 0.1f);
      last_ = now;
      game.frame(dt);
    }
    ++framesRun_;
    return !(player_ && player_->failed());
  }

  int finish() {
    Game& game = *game_;
    game.beforeFrame = nullptr;
    int code = 0;
    if (FrameProfile* prof = game.profile()) {
      const double copy = game.renderer() ? game.renderer()->referenceCopyMs() : 0;
      std::fputs(prof->report(copy).c_str(), stdout);
      if (Renderer* r = game.renderer())
        std::printf("profile rasters %zu sprite textures, %.1f MB\n", r->stats().rasters, double(r->stats().rasterBytes) / 1048576.0);
    }
    if (player_ && player_->failed()) code = fail(player_->failure());
    if (!o_.screenshot.empty()) {
      Renderer* r = game.renderer();
      if (!r || !r->saveScreenshot(o_.screenshot)) code = fail("cannot save the screenshot " + o_.screenshot.string());
    }
    if (!o_.dumpState.empty()) {
      std::string error;
      if (!writeStateDump(game, o_.dumpState, error)) code = fail(error);
    }
    return code;
  }

  Game& game() { return *game_; }

 private:
  const Options o_;
  std::unique_ptr<ScriptPlayer> player_;
  std::unique_ptr<Game> game_;
  RunEnd end_;
  int framesRun_ = 0;
  uint64_t last_ = 0;
};

#ifdef __EMSCRIPTEN__
namespace {
void browserFrame(void* arg) {
  auto* run = static_cast<GameRun*>(arg);
  if (run->step()) return;
  emscripten_cancel_main_loop();
  int code = run->finish();
  webPageDetach();
  // Quitting leaves the page: it offers to start again.
  EM_ASM({ if (Module.egEnded) Module.egEnded($0); }, code);
}
}  // namespace
#endif

int runGame(const Options& o) {
#ifdef __EMSCRIPTEN__
  // The page outlives this call: the run lives until the browser's frame callback ends it.
  auto* run = new GameRun(o);
  if (int code = run->start()) return code;
  webPageAttach(run->game());
  emscripten_set_main_loop_arg(browserFrame, run, 0, 0);
  return 0;
#else
  GameRun run(o);
  if (int code = run.start()) return code;
  while (run.step()) {}
  return run.finish();
#endif
}

}  // namespace eg
