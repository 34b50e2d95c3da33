#include "app/game_run.h"

#include "app/autopilot/autopilot.h"

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <system_error>

#include "app/input_log.h"
#include "app/input_replay.h"
#include "app/input_script.h"
#include "app/script_player.h"
#include "app/state_dump.h"
#include "core/audio_volumes.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/assets/file_write.h"
#include "platform/services/frame_profile.h"
#include "platform/services/app.h"
#include "platform/services/loop.h"
#include "platform/render/render.h"
#include "platform/services/settings.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "app/web_page.h"
#endif

namespace eg {

namespace {

// With a script and no length given, the run goes on this long after its last event.
constexpr double kScriptTail = 1.0;

// The log every run keeps in the data folder, for bug reports; the one before it is kept too.
constexpr const char* kRunLog = "input_log.txt";
[[maybe_unused]] constexpr const char* kPreviousRunLog = "input_log_previous.txt";   // not on the web
// What of a data folder a replay's scratch copy takes: its small files (a pad mapping, say).
constexpr uintmax_t kMaxCopiedBytes = 1u << 20;

namespace fs = std::filesystem;

// A replay plays in a scratch copy of the data folder, so the player's saved game is never
// touched, whatever folder is named.
struct ReplayFolder {
  fs::path path;
  ~ReplayFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  // A fresh folder holding a copy of from's small regular files (not its input logs); the saved
  // preferences in it are replaced by the log's anyway.
  bool make(const fs::path& from, std::string& error) {
    std::error_code ec;
    path = fs::temp_directory_path(ec) / ("earthguard-replay-" + std::to_string(::getpid()));
    fs::remove_all(path, ec);
    fs::create_directories(path, ec);
    if (ec) {
      error = "cannot make a folder for the replay: " + ec.message();
      return false;
    }
    if (from.empty() || !fs::is_directory(from, ec)) return true;
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec)) {
      std::error_code fe;
      const std::string name = e.path().filename().string();
      if (!e.is_regular_file(fe) || e.file_size(fe) > kMaxCopiedBytes || name.starts_with("input_log")) continue;
      fs::copy_file(e.path(), path / name, fs::copy_options::overwrite_existing, fe);
    }
    return true;
  }
};

int fail(const std::string& message) {
  std::fprintf(stderr, "earthguard: %s\n", message.c_str());
  return 1;
}

// Every file the run is asked to write, checked before the run: a FIFO or a device would block
// or swallow it, and the saved game's own file would be overwritten.
int refuseBadOutputs(const Options& o, const fs::path& dataDir) {
  const std::pair<const char*, const fs::path*> outputs[] = {
      {"--dump-state", &o.dumpState}, {"--screenshot", &o.screenshot}, {"--record", &o.record}};
  for (auto& [option, file] : outputs) {
    if (file->empty()) continue;
    if (std::string why = outputFileProblem(*file); !why.empty())
      return fail(std::string(option) + " " + file->string() + " " + why);
    if (Prefs::isStoreFile(dataDir, *file)) return fail(std::string(option) + " " + file->string() + " is the saved game's own file");
  }
  return 0;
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
    if (int code = takeReplay(config)) return code;
    // Every run has a seed and loads that take fixed frames, so its log can play it again.
    if (!config.seed) config.seed = std::random_device{}() & 0x7fffffffu;
    config.steadyLoads = true;
    config.rememberWindow = !config.headless && !o_.sizeGiven && !replay_;
    if (int code = takeScript(config)) return code;
    if (!o_.screenshot.empty()) config.render = true;

    if (!config.headless) {
      std::string why;
      if (!displayAvailable(why)) return fail(why + "; run with --headless");
    }

    game_ = std::make_unique<Game>(config);
    Game& game = *game_;
    // A replay's outputs are checked against the player's folder, not the scratch copy.
    if (int code = refuseBadOutputs(o_, !replay_ ? game.dataDir() : !o_.config.dataDir.empty() ? o_.config.dataDir : defaultDataDir(o_.config)))
      return code;
    std::string scene = replay_ ? replay_->start().scene : o_.scene.empty() ? game.settings().firstScene : o_.scene;
    if (!game.assets().sceneExists(scene)) return fail("unknown scene \"" + scene + "\"");
    if (replay_) restoreRecordedPrefs(game);
    if (!applyPrefs(game.prefs(), o_.prefs)) return fail("could not write every --pref into the store");
    applyVolumes(game);

    if (int code = openRunLog(game, config, scene)) return code;
    // The capture starts before the scene, so the file holds its very first sample.
    if (!o_.audioOut.empty() && !game.audio().startCapture(o_.audioOut))
      return fail("cannot write the sound: " + game.audio().captureError());
    if (!game.loadScene(scene)) return fail("cannot load the scene \"" + scene + "\"");
    attachDrivers(game, config);

    end_ = RunEnd(o_, player_.get());
    last_ = SDL_GetPerformanceCounter();
    return 0;
  }

  // One frame; false once the run is over.
  bool step() {
    Game& game = *game_;
    if (game.quitRequested()) return false;
    if (replay_ ? game.time().frameCount() >= replay_->length() : end_.reached(game, framesRun_)) return false;
    if (replay_) {
      game.frame(replay_->frameTime(game.time().frameCount() + 1));
    } else if (game.config().headless) {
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
    if (log_ && !log_->finish(game.time().frameCount())) {
      // The data folder's own log is for bug reports: losing it is worth a word, not a failure.
      if (!o_.record.empty()) code = fail("cannot write the input log " + log_->error());
      else std::fprintf(stderr, "earthguard: warning: the run's input log was not kept: %s\n", log_->error().c_str());
    }
    if (player_ && player_->failed()) code = fail(player_->failure());
    if (int n = game.app().capturesFailed())
      code = fail(std::to_string(n) + " screen capture" + (n == 1 ? "" : "s") + " could not be saved");
    if (!o_.screenshot.empty()) {
      Renderer* r = game.renderer();
      if (!r || !r->saveScreenshot(o_.screenshot)) code = fail("cannot save the screenshot " + o_.screenshot.string());
    }
    if (!o_.audioOut.empty() && !game.audio().stopCapture()) code = fail("could not write all the sound: " + game.audio().captureError());
    if (!o_.dumpState.empty()) {
      std::string error;
      if (!writeStateDump(game, o_.dumpState, error)) code = fail(error);
    }
    // Last: the yardstick copy draws over the target.
    if (FrameProfile* prof = game.profile()) {
      const FrameProfile::Yardstick copy = game.renderer() ? game.renderer()->referenceCopy() : FrameProfile::Yardstick{};
      std::fputs(prof->report(copy).c_str(), stdout);
      if (Renderer* r = game.renderer())
        std::printf("profile rasters %zu sprite textures, %.1f MB; %llu turned or rescaled copies made\n", r->stats().rasters,
                    double(r->stats().rasterBytes) / 1048576.0, static_cast<unsigned long long>(r->stats().turnedCopies));
    }
    return code;
  }

  Game& game() { return *game_; }

 private:
  // --replay: the recorded run's start replaces the asked one, in a scratch copy of the data folder.
  int takeReplay(GameConfig& config) {
    if (o_.replay.empty()) return 0;
    InputLog log;
    std::string error;
    if (!readInputLog(o_.replay, log, error)) return fail(error);
    const InputLogStart& s = log.start;
    config.seed = s.seed;
    config.width = s.width;
    config.height = s.height;
    config.safeArea = s.safeArea;
    config.adsMode = s.adsMode;
    config.developerMode = s.developerMode;
    if (!replayFolder_.make(config.dataDir, error)) return fail(error);
    config.dataDir = replayFolder_.path;
    replay_ = std::make_unique<InputReplay>(std::move(log));
    return 0;
  }

  // --script: loaded before the game, since a screenshot in it needs the game to draw.
  int takeScript(GameConfig& config) {
    if (o_.script.empty()) return 0;
    InputScript script;
    std::vector<std::string> errors;
    if (!loadScript(o_.script, script, errors)) {
      for (auto& e : errors) std::fprintf(stderr, "earthguard: %s\n", e.c_str());
      return 1;
    }
    if (script.has(ScriptAction::Screenshot)) config.render = true;
    player_ = std::make_unique<ScriptPlayer>(std::move(script));
    return 0;
  }

  // The store exactly as the recorded run found it.
  void restoreRecordedPrefs(Game& game) {
    for (auto keys = game.prefs().values(); auto& [key, value] : keys) game.prefs().deleteKey(key);
    for (auto& [key, value] : replay_->start().prefs) {
      if (auto* i = std::get_if<int>(&value)) game.prefs().setInt(key, *i);
      else if (auto* f = std::get_if<float>(&value)) game.prefs().setFloat(key, *f);
      else game.prefs().setString(key, std::get<std::string>(value));
    }
  }

  // Every run but a replay writes its input log: to --record, else to the data folder's own.
  int openRunLog(Game& game, const GameConfig& config, const std::string& scene) {
    if (replay_) return 0;
    std::filesystem::path file = o_.record;
    if (file.empty()) {
#ifdef __EMSCRIPTEN__
      // The page copies the whole data folder to IndexedDB on every save: the log stays in memory.
      file = std::filesystem::path("/") / kRunLog;
#else
      std::error_code ec;
      file = game.dataDir() / kRunLog;
      if (std::filesystem::exists(file, ec)) std::filesystem::rename(file, game.dataDir() / kPreviousRunLog, ec);
#endif
    }
    log_ = std::make_unique<InputLogWriter>(file, inputLogStartOf(game, config, scene));
    if (!log_->ok() && !o_.record.empty()) return fail("cannot write the input log " + log_->error());
    return 0;
  }

  // What feeds the frames, in the order each must see the others' input.
  void attachDrivers(Game& game, const GameConfig& config) {
    if (player_) game.beforeFrame = [this](Game& g) { player_->update(g); };
    if (config.autoplay) installAutopilot(game);   // after the script, which keeps running first
    if (log_) log_->attach(game);                   // last: it notes what the others sent
    if (replay_) replay_->attach(game);
  }

  const Options o_;
  ReplayFolder replayFolder_;               // removed after the game that used it
  std::unique_ptr<InputReplay> replay_;
  std::unique_ptr<ScriptPlayer> player_;
  std::unique_ptr<Game> game_;
  std::unique_ptr<InputLogWriter> log_;     // goes before the game it is attached to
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
