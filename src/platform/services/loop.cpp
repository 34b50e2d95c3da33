/*
 * Builds the game's services, owns the current scene and drives it frame by frame. The constructor
 * settles configuration, settings and data folder before it makes the services that use them; the
 * destructor takes the scene down while they still exist. frame() advances the clocks, then runs
 * first frames, physics steps, per-frame hooks, removal and drawing in a fixed order. Scene
 * changes asked for while inFrame_ is set are stored and carried out after drawing, so no hook
 * loses the scene it runs in. Behaviours removed meanwhile leave null slots in the lists, which
 * are compacted once no loop walks them.
 */
#include "platform/services/loop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/ads/ads.h"
#include "platform/services/app.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/services/frame_profile.h"
#include "platform/services/heap.h"
#include "platform/input/input.h"
#include "platform/scene/loading.h"
#include "platform/base/log.h"
#include "platform/physics/physics.h"
#include "platform/store/prefs.h"
#include "platform/base/random.h"
#include "platform/render/font.h"
#include "platform/render/render.h"
#include "platform/scene/routine_scheduler.h"
#include "platform/scene/scene_builder.h"
#include "platform/services/settings.h"

namespace eg {

namespace {
// The game finds its own folder (an install, a build); without one, the folder beside the binary.
std::filesystem::path defaultAssets() {
  std::filesystem::path p = "assets";
  // Without a base path the relative "assets" stays, taken from the working directory.
  if (char* base = SDL_GetBasePath()) {
    p = std::filesystem::path(base) / "assets";
    SDL_free(base);
  }
  return p;
}

}  // namespace

// Falls back to the system's temporary folder when the application has no name or SDL cannot give
// a folder for it.
std::filesystem::path defaultDataDir(const GameConfig& c) {
  if (!c.application.empty())
    if (char* p = SDL_GetPrefPath(c.organisation.c_str(), c.application.c_str())) {
      std::filesystem::path d(p);
      SDL_free(p);
      return d;
    }
  return std::filesystem::temp_directory_path() / (c.application.empty() ? std::string("game-data") : c.application);
}

Game::Game(GameConfig config) : config_(std::move(config)) {
  keepLargeBlocksApart();
  if (config_.assetsDir.empty()) config_.assetsDir = defaultAssets();
  useFontsBeside(config_.assetsDir);
  std::vector<std::string> errors;
  settings_ = std::make_unique<Settings>(Settings::load(config_.assetsDir / "settings.json", errors));
  for (auto& e : errors) logError(e);
  // The configuration can only switch developer mode on; false leaves the value from the settings
  // file.
  if (config_.developerMode) settings_->developerMode = true;
  if (!config_.adsMode.empty()) settings_->adsMode = config_.adsMode;
  time_.physicsStep_ = settings_->physicsStep;
  screenW_ = config_.width;
  screenH_ = config_.height;

  registerEngineComponents(registry_);
  if (BehaviourRegistration game = behaviourRegistration()) game(registry_);

  dataDir_ = config_.dataDir.empty() ? defaultDataDir(config_) : config_.dataDir;
  prefs_ = std::make_unique<Prefs>(dataDir_);
  random_ = std::make_unique<Random>(config_.seed);
  assets_ = std::make_unique<Assets>(config_.assetsDir);
  routines_ = std::make_unique<RoutineScheduler>(time_);
  animation_ = std::make_unique<AnimationSystem>();
  if (config_.profile) profile_ = std::make_unique<FrameProfile>();
  input_ = std::make_unique<Input>(*this);
  audio_ = std::make_unique<Audio>(*this, !config_.headless);
  // A headless run without the render option has no renderer, so every use of renderer_ must allow
  // for null.
  if (!config_.headless || config_.render) renderer_ = std::make_unique<Renderer>(*this, config_.headless);
  loading_ = std::make_unique<SceneLoading>(*this);
  app_ = std::make_unique<AppServices>(*this);
  ads_ = std::make_unique<Ads>(*this, Ads::parseMode(settings_->adsMode));
}

Game::~Game() {
  // Objects are destroyed while scene_ is still set and the services are alive, so their last
  // hooks can reach both.
  if (scene_) scene_->destroyAll();
  scene_.reset();
  nextScene_.reset();
  ads_.reset();
  loading_.reset();
  renderer_.reset();
  audio_.reset();
  input_.reset();
}

Rect Game::safeArea() const {
  if (config_.safeArea) {
    auto& a = *config_.safeArea;
    return {float(a[0]), float(a[1]), float(a[2]), float(a[3])};
  }
  // Insets that leave no room are ignored rather than giving an empty picture.
  const int w = screenW_ - insetL_ - insetR_, h = screenH_ - insetT_ - insetB_;
  // Each side must keep at least half the screen: on a width of 1000, insets of 600 leave 400 and
  // the whole screen is used instead.
  if (w < screenW_ / 2 || h < screenH_ / 2) return {0, 0, float(screenW_), float(screenH_)};
  return {float(insetL_), float(insetT_), float(w), float(h)};
}

void Game::setSafeInsets(int left, int top, int right, int bottom) {
  insetL_ = std::max(0, left);
  insetT_ = std::max(0, top);
  insetR_ = std::max(0, right);
  insetB_ = std::max(0, bottom);
}

void Game::setRenderer(std::unique_ptr<Renderer> r) { renderer_ = std::move(r); }

// Inside a frame, true means only that the scene exists and is queued; reading it can still fail
// later. A second request in the same frame replaces the first.
bool Game::loadScene(const std::string& name) {
  if (!assets_->sceneExists(name)) {
    logError("scene \"" + name + "\" does not exist");
    return false;
  }
  if (inFrame_) {
    pendingSceneName_ = name;
    return true;
  }
  return buildScene(name);
}

bool Game::buildScene(const std::string& name) {
  // Read before the old scene is touched, so a scene that cannot be read leaves the current one
  // running.
  const SceneData* data = assets_->scene(name);
  if (!data) {
    logError("scene \"" + name + "\" cannot be read: " + assets_->lastError());
    return false;
  }
  if (scene_) scene_->destroyAll();
  scene_.reset();
  compactLists();
  input_->sceneChanged();
  // Time left over from the old scene must not give the new one physics steps it did not earn.
  physicsAccumulator_ = 0;
  scene_ = std::make_unique<Scene>(*this, name);
  if (renderer_) renderer_->sceneChanged();
  // These hooks see the new scene before any of its objects are built.
  for (Registry::SceneStart f : registry_.sceneStarts()) f(*this);
  std::vector<std::string> errors;
  audio_->sceneStarted(name);
  SceneBuilder::buildScene(*scene_, *data, errors);
  for (auto& e : errors) logError(e);
  return true;
}

void Game::replaceScene(std::unique_ptr<Scene> scene) {
  // During a frame the loops still use scene_, so the new scene waits for the end of frame().
  if (inFrame_) { nextScene_ = std::move(scene); return; }
  if (scene_) scene_->destroyAll();
  scene_ = std::move(scene);
  audio_->sceneStarted(scene_->name());
  if (renderer_) renderer_->sceneChanged();
  compactLists();
  input_->sceneChanged();
  physicsAccumulator_ = 0;
  for (Registry::SceneStart f : registry_.sceneStarts()) f(*this);
}

Scene& Game::emptyScene(const std::string& name) {
  auto s = std::make_unique<Scene>(*this, name);
  // Stays valid after the move, which hands over the pointer and leaves the scene where it is.
  Scene& ref = *s;
  replaceScene(std::move(s));
  GameObject& cam = ref.newObject("Main Camera", nullptr);
  ref.newComponent(cam, "Camera");
  ref.startNewObjects(cam);
  return ref;
}

void Game::addBehaviour(Behaviour& b) {
  if (b.moments_ & kEveryFrame) everyFrame_.push_back(&b);
  if (b.moments_ & kEveryPhysicsStep) physicsStep_.push_back(&b);
  if (b.moments_ & (kContactContinue | kOverlapContinue)) b.object().addTouchListener(b);
  // Every behaviour goes in, even one without a first-frame hook, because runFirstFrames() is what
  // sets started_ and the other loops skip a behaviour until then.
  firstFrame_.push_back(&b);
}

void Game::removeBehaviour(Behaviour& b) {
  auto drop = [&](std::vector<Behaviour*>& v) {
    // Cleared rather than erased: a hook may remove behaviours while a loop is going through the
    // same list by index, and erasing would shift entries past it.
    for (auto& p : v) if (p == &b) { p = nullptr; listsDirty_ = true; }
  };
  if (b.moments_ & kEveryFrame) drop(everyFrame_);
  if (b.moments_ & kEveryPhysicsStep) drop(physicsStep_);
  if (b.moments_ & (kContactContinue | kOverlapContinue)) b.object().removeTouchListener(b);
  // A started behaviour has already had its slot cleared by runFirstFrames().
  if (!b.started_) drop(firstFrame_);
}

void Game::compactLists() {
  if (!listsDirty_) return;
  auto null = [](Behaviour* p) { return p == nullptr; };
  std::erase_if(everyFrame_, null);
  std::erase_if(physicsStep_, null);
  std::erase_if(firstFrame_, null);
  listsDirty_ = false;
}

static bool live(const Behaviour* b) {
  return b && b->enabled && b->object().activeInHierarchy() && !b->object().isDestroying();
}

void Game::runFirstFrames() {
  // Entries added while running (clones made in a first frame) are handled in the same pass.
  bool any = false;
  for (size_t i = 0; i < firstFrame_.size(); ++i) {
    Behaviour* b = firstFrame_[i];
    if (!b) continue;
    // An inactive entry keeps its slot and is tried again next frame.
    if (!b->object().activeInHierarchy() || b->object().isDestroying()) continue;
    // Marked and cleared before the hook runs, since the hook may destroy this behaviour or add
    // others and make the list reallocate.
    b->started_ = true;
    firstFrame_[i] = nullptr;
    any = true;
    if (b->moments_ & kFirstFrame) b->onFirstFrame();
  }
  if (any) std::erase(firstFrame_, nullptr);
}

// Turns frame time into fixed steps and carries the rest over: with a step of 0.02 s, a frame of
// 0.05 s runs two steps and leaves 0.01 s. The small tolerance lets a step run when rounding
// leaves the sum just short of it.
void Game::runPhysics() {
  const float step = time_.physicsStep_;
  physicsAccumulator_ += time_.deltaTime_;
  int steps = 0;
  while (physicsAccumulator_ + 1e-7 >= step && steps < settings_->maxPhysicsStepsPerFrame) {
    time_.inPhysicsStep_ = true;
    for (size_t i = 0; i < physicsStep_.size(); ++i) {
      Behaviour* b = physicsStep_[i];
      if (live(b) && b->started_) b->everyPhysicsStep();
    }
    if (profile_) {
      const double t0 = FrameProfile::threadSeconds();
      scene_->physics().step(step);
      profile_->addPhysics(FrameProfile::threadSeconds() - t0);
    } else {
      scene_->physics().step(step);
    }
    time_.inPhysicsStep_ = false;
    physicsAccumulator_ -= step;
    ++steps;
  }
  // After reaching the limit, a backlog of more than one step is dropped; otherwise slow frames
  // would owe ever more steps. With a limit of 5 and 0.2 s due, five steps of 0.02 s run and the
  // other 0.1 s is forgotten.
  if (steps == settings_->maxPhysicsStepsPerFrame && physicsAccumulator_ > step) physicsAccumulator_ = 0;
}

void Game::runEveryFrame() {
  for (size_t i = 0; i < everyFrame_.size(); ++i) {
    Behaviour* b = everyFrame_[i];
    // A behaviour added during this loop is reached in the same pass but skipped, as it has not
    // started yet.
    if (live(b) && b->started_) b->everyFrame();
  }
}

void Game::frame(float unscaledDt) {
  // Done before inFrame_ is set, so the empty scene is put in place at once instead of being
  // queued.
  if (!scene_) emptyScene();
  if (profile_) profile_->beginFrame();
  inFrame_ = true;
  time_.unscaledDeltaTime_ = unscaledDt;
  time_.deltaTime_ = unscaledDt * time_.timeScale_;
  time_.unscaledTime_ += unscaledDt;
  time_.time_ += time_.deltaTime_;
  ++time_.frameCount_;

  if (beforeFrame) beforeFrame(*this);
  // 1. events, touches, keys
  if (!config_.headless) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) quitRequested_ = true;
      if (e.type == SDL_WINDOWEVENT) {
        if (renderer_) renderer_->handleWindowEvent(&e);
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) audio_->pauseAll(true);
        if (e.window.event == SDL_WINDOWEVENT_RESTORED) audio_->pauseAll(false);
      }
      if (e.type == SDL_APP_WILLENTERBACKGROUND) audio_->pauseAll(true);
      if (e.type == SDL_APP_DIDENTERFOREGROUND) audio_->pauseAll(false);
      input_->handleEvent(e);
    }
  }
  input_->beginFrame();
  if (renderer_ && input_->keyPressed(Key::F11) && !config_.headless) renderer_->toggleFullscreen();
  // 2. first frames
  runFirstFrames();
  // 3. physics
  runPhysics();
  // 4. pointer hooks
  input_->dispatchPointerHooks(*scene_);
  // 5. every frame
  runEveryFrame();
  // 6. routines
  routines_->resumeDue();
  animation_->update(time_.frameTime());
  // 7. removal
  scene_->flushDestroyed(float(time_.time_));
  // The loops over the lists are finished, so slots can now move.
  compactLists();
  audio_->update(time_.timeScale_ == 0);
  // 8. render
  if (renderer_) {
    const double t0 = profile_ ? FrameProfile::threadSeconds() : 0;
    renderer_->render(*scene_);
    if (profile_) profile_->addDraw(FrameProfile::threadSeconds() - t0);
  }
  // Follows the drawing directly, while the frame to be captured is the latest one.
  app_->afterRender();
  // From here on, a scene load asked for by a service callback is built at once.
  inFrame_ = false;

  // Between frames: service callbacks, then scene changes.
  ads_->update();
  loading_->update();
  if (!pendingSceneName_.empty()) {
    // Taken out of the member first, so the request is used up even if the build fails.
    std::string name = std::move(pendingSceneName_);
    pendingSceneName_.clear();
    buildScene(name);
  } else if (nextScene_) {
    replaceScene(std::move(nextScene_));
  }
  // Comes after the scene change, so the cost of building a scene counts as logic in this frame.
  if (profile_) profile_->endFrame();
}

void Game::run(std::optional<double> seconds) {
  if (config_.headless) {
    // Headless time is the game's own unscaled clock, not the wall clock, so frames run as fast as
    // they can. Without a limit the end is simply out of reach.
    double end = time_.unscaledTime_ + seconds.value_or(1e18);
    while (!quitRequested_ && time_.unscaledTime_ + 1e-9 < end) frame();
    return;
  }
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = double(SDL_GetPerformanceFrequency());
  double elapsed = 0;
  while (!quitRequested_ && (!seconds || elapsed < *seconds)) {
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = float(double(now - last) / freq);
    last = now;
    // A stall of 2 s counts as 0.1 s, both for the game and towards the requested run time, so a
    // run with hitches lasts longer by the wall clock.
    dt = std::clamp(dt, 0.0f, 0.1f);
    elapsed += dt;
    frame(dt);
  }
}

}  // namespace eg
