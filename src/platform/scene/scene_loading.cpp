// Background scene loading. A worker thread reads the scene and every template it places (and
// the templates those place), looks up the sprites, animation sets and sounds they name so their
// catalogues are read off the game thread, and rasterises the sprites the renderer lacks. The game
// thread answers the worker's questions about the renderer, uploads the finished rasters, paces
// the reported progress and, between frames, swaps the prepared scene in.
//
// One load at a time: asking again for the scene being loaded returns the same operation; asking
// for another scene while one loads is refused (logged, and the returned operation has failed).
#include "platform/scene/loading.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/catalogues.h"
#include "platform/render/camera.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/base/parallel.h"
#include "platform/render/raster_batch.h"
#include "platform/render/render.h"

namespace eg {

namespace {

// At most this much progress per frame: even a small scene shows its bar for a few frames.
constexpr float kStepPerFrame = 0.2f;
constexpr float kReady = 0.9f;
// Rasterised pixels waiting for the game thread at most (one raster may be larger): each
// surface lives until its texture is made, so more in flight would only add to the peak.
constexpr size_t kBytesInFlight = 4u << 20;
// And pictures being rasterised (on several threads) or waiting for room in the hand-over.
constexpr size_t kBytesRasterising = 8u << 20;

class Operation final : public LoadOperation {
 public:
  explicit Operation(std::string scene) : name(std::move(scene)) {}
  float progress() const override { return shown.load(); }
  bool done() const override { return done_.load(); }
  bool failed() const override { return failed_.load(); }
  bool finished() const { return done_ || failed_; }

  const std::string name;
  std::atomic<float> shown{0};      // reported progress; written by the game thread
  std::atomic<float> prepared{0};   // 0..1, written by the worker
  std::atomic<bool> done_{false}, failed_{false};
  bool shownFull = false;           // a frame has reported kReady (game thread only)

  // Hand-over between the worker and the game thread, under m.
  std::mutex m;
  std::condition_variable cv;
  bool ready = false;               // the worker is through; error says whether it succeeded
  std::string error;
  bool askRenderer = false;         // the worker posted sprites and waits for the missing ones
  bool answered = false;
  bool cancel = false;
  std::vector<const Sprite*> sprites;
  std::vector<std::pair<const Sprite*, SDL_Surface*>> rasters;
  size_t inFlight = 0;              // bytes of the surfaces rasterised and not yet uploaded
  float ppu = 0;
};

// A template to read: where it is placed and whether the placement gives its root's position
// (a cloner always does, so a template named in a field counts from depth 0).
struct Placement {
  std::string name;
  float depth = 0;
  bool rootPlaced = true;
  bool onDemand = false;   // named in a field: cloned when something asks for it
  std::string key() const {
    return name + '|' + std::to_string(depth) + (rootPlaced ? "|p" : "") + (onDemand ? "|d" : "");
  }
};

// A template cloned on demand whose root says "preload": false (a window offered now and then)
// has its pictures made when it is first shown, not with every scene that may clone it.
bool preloads(const Placement& at, const TemplateData& t) {
  if (!at.onDemand || !t.root.is_object()) return true;
  const auto it = t.root.find("preload");
  return it == t.root.end() || !it->is_boolean() || it->get<bool>();
}

// The depths cameras see by default: a window waiting deeper (at depth 10 until it is shown) is
// drawn, if ever, when it comes up.
const Camera kCamera;

// Every string under j: "@name" strings are template references, the rest may name assets.
// What starts inactive (a hidden window, a spare part) or waits at a depth no camera sees is left
// out: it is drawn, if ever, when it is first shown, and until then its pictures would only take
// memory. depth is the object's parent's; ownPosition false: a placement replaces j's position.
void collectNames(const nlohmann::json& j, float depth, bool ownPosition, std::vector<Placement>& templates,
                  std::set<std::string>& names) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s.size() > 1 && s[0] == '@') templates.push_back({s.substr(1), 0, true, true});
    else if (!s.empty()) names.insert(s);
    return;
  }
  if (j.is_array()) {
    for (auto& v : j) collectNames(v, depth, true, templates, names);
    return;
  }
  if (!j.is_object()) return;
  if (auto it = j.find("active"); it != j.end() && it->is_boolean() && !it->get<bool>()) return;
  const auto pos = j.find("position");
  const bool placesItself = pos != j.end() && pos->is_array() && pos->size() == 3 && (*pos)[2].is_number();
  if (ownPosition && placesItself) depth += (*pos)[2].get<float>();
  const bool seen = kCamera.seesDepth(depth);
  for (auto& [k, v] : j.items()) {
    if (k == "template" && v.is_string() && v.get_ref<const std::string&>().size() > 1 && v.get_ref<const std::string&>()[0] == '@') {
      // The placement's own position (taken in above) stands for the root's.
      templates.push_back({v.get<std::string>().substr(1), depth, pos != j.end()});
    } else if (k == "children") {
      collectNames(v, depth, true, templates, names);
    } else if (seen) {
      collectNames(v, depth, true, templates, names);
    }
  }
}

class Worker {
 public:
  Worker(Operation& op, Assets& assets, bool rasterise, std::shared_ptr<RasterCache> cache)
      : op_(op), assets_(assets), rasterise_(rasterise), cache_(std::move(cache)) {}

  void run() {
    try {
      prepare();
    } catch (const std::exception& e) {
      std::lock_guard lock(op_.m);
      op_.error = e.what();
    }
    {
      std::lock_guard lock(op_.m);
      op_.ready = true;
    }
    op_.cv.notify_all();
  }

 private:
  bool cancelled() {
    std::lock_guard lock(op_.m);
    return op_.cancel;
  }
  void advance() {
    ++done_;
    const float p = float(done_) / float(std::max(total_, done_));
    op_.prepared = std::max(op_.prepared.load(), p);
  }

  void prepare() {
    std::vector<Placement> pending;
    std::set<std::string> names;
    if (!readScene(pending, names)) return;
    total_ = 1 + pending.size();
    advance();
    if (!readTemplates(pending, names)) return;
    std::vector<const Sprite*> sprites;
    if (!lookUpNames(names, sprites)) return;
    if (!rasterise_ || sprites.empty()) return;
    if (!leaveOutRendered(sprites)) return;
    rasteriseAll(sprites);
  }

  // The scene's own placements and asset names; false (with the error) when it cannot be read.
  bool readScene(std::vector<Placement>& pending, std::set<std::string>& names) {
    std::lock_guard lock(assets_.mutex());
    const SceneData* scene = assets_.scene(op_.name);
    if (!scene) {
      std::lock_guard l(op_.m);
      op_.error = assets_.lastError();
      return false;
    }
    collectNames(scene->objects, 0, true, pending, names);
    return true;
  }

  // Templates: each newly seen one is a unit of work. False when cancelled.
  bool readTemplates(std::vector<Placement>& pending, std::set<std::string>& names) {
    std::set<std::string> seen;
    while (!pending.empty()) {
      if (cancelled()) return false;
      Placement at = std::move(pending.back());
      pending.pop_back();
      if (!seen.insert(at.key()).second) { --total_; continue; }
      std::vector<Placement> more;
      {
        std::lock_guard lock(assets_.mutex());
        if (const TemplateData* t = assets_.templ(at.name); t && preloads(at, *t))
          collectNames(t->root, at.depth, !at.rootPlaced, more, names);
      }
      total_ += more.size();
      pending.insert(pending.end(), more.begin(), more.end());
      advance();
    }
    return true;
  }

  // Asset names: the first lookup of each kind reads its whole catalogue, here and not in a frame.
  // False when cancelled.
  bool lookUpNames(const std::set<std::string>& names, std::vector<const Sprite*>& sprites) {
    total_ += names.size();
    for (const std::string& n : names) {
      if (cancelled()) return false;
      if (const Sprite* s = assets_.sprite(n)) {
        sprites.push_back(s);
        for (auto& v : s->variants) sprites.push_back(v.sprite);   // a language switch shows at once
      }
      else if (!assets_.anim(n)) assets_.sound(n);
      advance();
    }
    return true;
  }

  // Only the game thread knows which rasters the renderer has: ask it, and keep the rest.
  // False when cancelled.
  bool leaveOutRendered(std::vector<const Sprite*>& sprites) {
    std::unique_lock lock(op_.m);
    op_.sprites = std::move(sprites);
    op_.askRenderer = true;
    op_.cv.notify_all();
    op_.cv.wait(lock, [&] { return op_.answered || op_.cancel; });
    if (op_.cancel) return false;
    sprites = std::move(op_.sprites);
    return true;
  }

  void rasteriseAll(std::vector<const Sprite*>& sprites) {
    total_ += sprites.size();
    // The largest first: a picture and its texture briefly live side by side, best while few
    // other textures exist yet.
    std::stable_sort(sprites.begin(), sprites.end(), [&](const Sprite* a, const Sprite* b) {
      return Renderer::rasterBytes(*a, op_.ppu) > Renderer::rasterBytes(*b, op_.ppu);
    });
    // Several at once; each is counted and handed to the game thread as it is ready, in order.
    rasteriseInOrder(
        sprites, op_.ppu, cache_.get(), loadThreads(), kBytesRasterising,
        [&](size_t i, SDL_Surface* surface, RasterFacts*) {
          const size_t bytes = Renderer::rasterBytes(*sprites[i], op_.ppu);
          {
            std::unique_lock lock(op_.m);
            op_.cv.wait(lock, [&] { return op_.cancel || op_.inFlight == 0 || op_.inFlight + bytes <= kBytesInFlight; });
            if (op_.cancel) {
              if (surface) SDL_FreeSurface(surface);
              return;
            }
            if (surface) {
              op_.rasters.emplace_back(sprites[i], surface);
              op_.inFlight += bytes;
            }
            op_.cv.notify_all();   // a waiting game thread uploads it now rather than holding every surface
          }
          advance();
        },
        [&] { return cancelled(); });
  }

  Operation& op_;
  Assets& assets_;
  bool rasterise_;
  std::shared_ptr<RasterCache> cache_;
  size_t done_ = 0, total_ = 1;
};

std::shared_ptr<Operation> failedOperation(const std::string& name) {
  auto op = std::make_shared<Operation>(name);
  op->failed_ = true;
  return op;
}

}  // namespace

struct SceneLoading::Impl {
  explicit Impl(Game& g) : game(g) {}
  ~Impl() {
    if (current) {
      std::lock_guard lock(current->m);
      current->cancel = true;
      current->cv.notify_all();
    }
    if (worker.joinable()) worker.join();
    if (current) dropRasters(*current);
  }

  // Game thread: answers the worker's question and uploads the rasters it finished.
  void service(Operation& op) {
    Renderer* r = game.renderer();
    std::vector<std::pair<const Sprite*, SDL_Surface*>> rasters;
    {
      std::lock_guard lock(op.m);
      if (op.askRenderer && !op.answered) {
        std::vector<const Sprite*> missing;
        if (r)
          for (const Sprite* s : op.sprites)
            if (!r->keepForNextScene(*s, op.ppu)) missing.push_back(s);
        op.sprites = std::move(missing);
        op.answered = true;
        op.cv.notify_all();
      }
      rasters.swap(op.rasters);
    }
    if (rasters.empty()) return;
    size_t uploaded = 0;
    for (auto& [sprite, surface] : rasters) {
      uploaded += Renderer::rasterBytes(*sprite, op.ppu);
      if (r && !r->hasRaster(*sprite, op.ppu)) r->adoptRaster(*sprite, op.ppu, surface);
      else SDL_FreeSurface(surface);
    }
    std::lock_guard lock(op.m);
    op.inFlight -= std::min(op.inFlight, uploaded);
    op.cv.notify_all();
  }

  void dropRasters(Operation& op) {
    std::lock_guard lock(op.m);
    for (auto& [sprite, surface] : op.rasters) SDL_FreeSurface(surface);
    op.rasters.clear();
    op.inFlight = 0;
    op.cv.notify_all();
  }

  // Headless: waits for the worker, still answering it, so a load takes the same frames everywhere.
  void waitForWorker(Operation& op) {
    for (;;) {
      {
        std::unique_lock lock(op.m);
        op.cv.wait(lock, [&] { return op.ready || (op.askRenderer && !op.answered) || !op.rasters.empty(); });
        if (op.ready) break;
      }
      service(op);
    }
  }

  Game& game;
  std::shared_ptr<Operation> current;
  std::thread worker;
};

SceneLoading::SceneLoading(Game& game) : impl_(std::make_unique<Impl>(game)) {}
SceneLoading::~SceneLoading() = default;

bool SceneLoading::busy() const { return impl_->current && !impl_->current->finished(); }

std::shared_ptr<LoadOperation> SceneLoading::loadAsync(const std::string& sceneName) {
  Impl& d = *impl_;
  if (!d.game.assets().sceneExists(sceneName)) {
    logError("cannot load scene \"" + sceneName + "\": it does not exist");
    return failedOperation(sceneName);
  }
  if (busy()) {
    if (d.current->name == sceneName) return d.current;
    logWarning("cannot load scene \"" + sceneName + "\" while \"" + d.current->name + "\" is loading");
    return failedOperation(sceneName);
  }
  if (d.worker.joinable()) d.worker.join();
  d.current = std::make_shared<Operation>(sceneName);
  Renderer* r = d.game.renderer();
  if (r) d.current->ppu = r->pixelsPerUnit();
  d.worker = std::thread([op = d.current.get(), &assets = d.game.assets(), raster = r != nullptr,
                          cache = r ? r->rasterCache() : nullptr] {
    Worker(*op, assets, raster, cache).run();
    SDL_TLSCleanup();   // SDL keeps an error text for each thread that set one
  });
  return d.current;
}

void SceneLoading::update() {
  Impl& d = *impl_;
  if (!d.current || d.current->finished()) return;
  Operation& op = *d.current;
  // Headless runs (and runs that keep an input log) take the same frames on every machine.
  const bool headless = d.game.config().headless || d.game.config().steadyLoads;
  d.service(op);
  bool ready;
  std::string error;
  {
    std::lock_guard lock(op.m);
    ready = op.ready;
    error = op.error;
  }
  // A window reports a failure at once; headless runs keep the usual number of frames.
  if (op.shownFull || (!headless && ready && !error.empty())) {
    if (!ready) {
      if (!headless) return;
      d.waitForWorker(op);
    }
    d.worker.join();
    d.service(op);
    d.dropRasters(op);
    {
      std::lock_guard lock(op.m);
      error = op.error;
    }
    if (!error.empty()) {
      logError("cannot load scene \"" + op.name + "\": " + error);
      op.failed_ = true;
      return;
    }
    if (d.game.loadScene(op.name)) op.done_ = true;
    else op.failed_ = true;
    return;
  }
  const float target = headless ? kReady : kReady * op.prepared.load();
  op.shown = std::max(op.shown.load(), std::min(target, op.shown.load() + kStepPerFrame));
  if (op.shown >= kReady && (ready || headless)) op.shownFull = true;
}

}  // namespace eg
