#pragma once
// The game: services, the current scene and the frame loop.
//
// Frame order (tests rely on it):
//  1. platform events, touches get their phases, keys are sampled
//  2. pending first frames (in creation order)
//  3. fixed physics steps: everyPhysicsStep for all, Box2D step, overlap/contact callbacks
//  4. pointer hooks (press, drag, tap, release)
//  5. everyFrame for every active behaviour, in creation order
//  6. timed routines resume
//  7. objects whose destruction was asked (or whose delay ran out) are removed
//  8. render (skipped when headless without a capture); screen captures asked for are saved
//  then, between frames: advertising callbacks, a finished background load replaces the scene.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <array>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace eg {

class Prefs;
class Random;
class Settings;
class Assets;
class Input;
class Audio;
class Renderer;
class SceneLoading;
class AppServices;
class Ads;
class RoutineScheduler;
class AnimationSystem;
class FrameProfile;

class Time {
 public:
  // Scaled seconds since the previous frame; the fixed step inside physics steps.
  float frameTime() const { return inPhysicsStep_ ? physicsStep_ : deltaTime_; }
  float unscaledFrameTime() const { return unscaledDeltaTime_; }
  float physicsStep() const { return physicsStep_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  double time() const { return time_; }                  // scaled seconds since start
  double unscaledTime() const { return unscaledTime_; }  // run time since start
  uint64_t frameCount() const { return frameCount_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

 private:
  friend class Game;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, physicsStep_ = 0.02f, timeScale_ = 1;
  double time_ = 0, unscaledTime_ = 0;
  uint64_t frameCount_ = 0;
  bool inPhysicsStep_ = false;
};

struct GameConfig {
  bool headless = true;
  std::filesystem::path assetsDir;     // empty: next to the binary, else the source tree
  std::filesystem::path dataDir;       // empty: the platform's per-user folder
  std::optional<uint64_t> seed;
  int width = 1920, height = 1080;     // window or offscreen size in pixels
  std::optional<std::array<int, 4>> safeArea;  // x, y, w, h in pixels; default the whole screen
  float fixedFrameTime = 1.0f / 60.0f;  // headless frame time
  bool render = false;                  // headless: draw offscreen (for captures)
  bool rememberWindow = false;          // the window opens where it was left (size not forced)
  bool steadyLoads = false;             // loads take the same frames as headless ones, so a
                                        // run's input log replays exactly in a window too
  bool developerMode = false;
  std::string adsMode;                  // empty: from the settings
  bool autoplay = false;                // an autopilot plays (command line --autoplay)
  bool profile = false;                 // time every frame and draw it, even headless
  // The game's names, handed over by the app: the window's title, and the per-user folder
  // (organisation and application, as SDL_GetPrefPath takes them) that holds saved data when
  // dataDir is empty. Without them the window has no title and saved data goes to a temporary folder.
  std::string title;
  std::string organisation, application;
};

// The platform's per-user folder for saved data under the game's names (made if missing).
std::filesystem::path defaultDataDir(const GameConfig& config);

class Game {
 public:
  explicit Game(GameConfig config = {});
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  const GameConfig& config() const { return config_; }
  // Where saved data lives: GameConfig::dataDir, else the platform's per-user folder.
  const std::filesystem::path& dataDir() const { return dataDir_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Prefs& prefs() { return *prefs_; }
  Random& random() { return *random_; }
  Settings& settings() { return *settings_; }
  Assets& assets() { return *assets_; }
  Registry& registry() { return registry_; }
  Input& input() { return *input_; }
  Audio& audio() { return *audio_; }
  Renderer* renderer() { return renderer_.get(); }   // null when nothing is drawn
  SceneLoading& loading() { return *loading_; }
  AppServices& app() { return *app_; }
  Ads& ads() { return *ads_; }
  RoutineScheduler& routines() { return *routines_; }
  AnimationSystem& animation() { return *animation_; }   // active animators
  FrameProfile* profile() { return profile_.get(); }     // null unless GameConfig::profile

  // Screen size in pixels and the safe area (the whole screen unless forced).
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  Rect safeArea() const;   // pixels, origin top-left
  void setScreenSize(int w, int h) { screenW_ = w; screenH_ = h; }
  // Margins the system keeps for itself (a notch, rounded corners), in pixels; unlike a forced
  // safe area they follow the screen when it is resized. A forced safe area wins.
  void setSafeInsets(int left, int top, int right, int bottom);

  Scene& scene() { return *scene_; }
  bool hasScene() const { return scene_ != nullptr; }
  // Loads a scene from assets/scenes/NAME.json at once, replacing the current one.
  // Returns false (and logs) when it does not exist or cannot be read; the current scene goes on.
  // Errors in its data are logged and the scene is built as far as it goes, so a player keeps a
  // playable game; --check-assets is the strict check that fails on any of them.
  bool loadScene(const std::string& name);
  // Installs a scene built elsewhere (tests, the background loader) between frames.
  void replaceScene(std::unique_ptr<Scene> scene);
  // An empty scene with a main camera, for tests that build objects from code.
  Scene& emptyScene(const std::string& name = "Empty");

  // One frame of dt unscaled seconds (headless: the fixed frame time).
  void frame(float unscaledDt);
  void frame() { frame(config_.fixedFrameTime); }
  void frames(int n) { for (int i = 0; i < n && !quitRequested_; ++i) frame(); }
  // Runs frames until quit, or for the given unscaled time when headless.
  void run(std::optional<double> seconds = {});
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // Called at the start of every frame, before events are read (the input script hooks in here).
  std::function<void(Game&)> beforeFrame;

  // --- used by the engine ---
  void addBehaviour(Behaviour& b);      // on creation
  void removeBehaviour(Behaviour& b);   // on destroy
  void setRenderer(std::unique_ptr<Renderer> r);

 private:
  void runFirstFrames();
  void runPhysics();
  void runEveryFrame();
  void compactLists();
  bool buildScene(const std::string& name);

  GameConfig config_;
  std::filesystem::path dataDir_;
  Time time_;
  Registry registry_;
  std::unique_ptr<Settings> settings_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<SceneLoading> loading_;
  std::unique_ptr<AppServices> app_;
  std::unique_ptr<Ads> ads_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<AnimationSystem> animation_;
  std::unique_ptr<FrameProfile> profile_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> nextScene_;
  std::string pendingSceneName_;
  bool inFrame_ = false;
  int screenW_ = 1920, screenH_ = 1080;
  int insetL_ = 0, insetT_ = 0, insetR_ = 0, insetB_ = 0;

  std::vector<Behaviour*> everyFrame_, physicsStep_, firstFrame_;
  bool listsDirty_ = false;
  double physicsAccumulator_ = 0;
  bool quitRequested_ = false;
};

}  // namespace eg
