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
  RunEnd(const Options& o, const ScriptPlayer* script) : o_(o), script_(script) {}
  bool reached(const Game& game, int framesRun) const {
    double now = game.time().unscaledTime();
    if (script_ && !script_->finished()) return false;
    if (o_.frames) return framesRun >= *o_.frames;
    if (o_.seconds) return now + 1e-9 >= *o_.seconds;
    if (script_) return now + 1e-9 >= script_->lastEventTime() + kScriptTail;
    return false;   // until the game quits
  }

 private:
  const Options& o_;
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

int runGame(const Options& o) {
  GameConfig config = o.config;

  std::unique_ptr<ScriptPlayer> player;
  if (!o.script.empty()) {
    InputScript script;
    std::vector<std::string> errors;
    if (!loadScript(o.script, script, errors)) {
      for (auto& e : errors) std::fprintf(stderr, "earthguard: %s\n", e.c_str());
      return 1;
    }
    if (script.has(ScriptAction::Screenshot)) config.render = true;
    player = std::make_unique<ScriptPlayer>(std::move(script));
  }
  if (!o.screenshot.empty()) config.render = true;

  if (!config.headless) {
    std::string why;
    if (!displayAvailable(why)) return fail(why + "; run with --headless");
  }

  Game game(config);
  std::string scene = o.scene.empty() ? game.settings().firstScene : o.scene;
  if (!game.assets().sceneExists(scene)) return fail("unknown scene \"" + scene + "\"");
  if (!applyPrefs(game.prefs(), o.prefs)) return fail("could not write every --pref into the store");
  if (!game.loadScene(scene)) return fail("cannot load the scene \"" + scene + "\"");

  if (player) game.beforeFrame = [&](Game& g) { player->update(g); };
  if (config.autoplay) installAutopilot(game);   // after the script, which keeps running first

  RunEnd end(o, player.get());
  int framesRun = 0;
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = double(SDL_GetPerformanceFrequency());
  while (!game.quitRequested() && !end.reached(game, framesRun)) {
    if (config.headless) {
      game.frame();
    } else {
      uint64_t now = SDL_GetPerformanceCounter();
      float dt = std::clamp(float(double(now - last) / freq), 0.0f, 0.1f);
      last = now;
      game.frame(dt);
    }
    ++framesRun;
    if (player && player->failed()) break;
  }
  game.beforeFrame = nullptr;

  int code = 0;
  if (FrameProfile* prof = game.profile()) {
    const double copy = game.renderer() ? game.renderer()->referenceCopyMs() : 0;
    std::fputs(prof->report(copy).c_str(), stdout);
    if (Renderer* r = game.renderer())
      std::printf("profile rasters %zu sprite textures, %.1f MB\n", r->stats().rasters, double(r->stats().rasterBytes) / 1048576.0);
  }
  if (player && player->failed()) code = fail(player->failure());
  if (!o.screenshot.empty()) {
    Renderer* r = game.renderer();
    if (!r || !r->saveScreenshot(o.screenshot)) code = fail("cannot save the screenshot " + o.screenshot.string());
  }
  if (!o.dumpState.empty()) {
    std::string error;
    if (!writeStateDump(game, o.dumpState, error)) code = fail(error);
  }
  return code;
}

}  // namespace eg
