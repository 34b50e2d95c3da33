// The local advertising service: simulated network latency, the modes that exercise the game's
// failure paths, and a full-screen rewarded video that runs on unscaled time.
//
// Modes: ok - everything works; offline - initialisation fails (no network) and so does every
// load; nofill - loads fail with NoFill; showfail - loads succeed, every show fails.
// Callbacks are queued with their due time and delivered by update(), between frames, in order.
#include "platform/ads/ads.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/ads/overlay.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"

namespace eg {

namespace {
constexpr double kInitLatency = 0.2;
constexpr double kLoadLatency = 0.5;
constexpr float kVideoSeconds = 5.0f;

// Exactly seven ASCII digits: "1234567" passes, while "123456", "12345a7" and an empty id fail.
bool validGameId(const std::string& id) {
  return id.size() == 7 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

const char* toString(AdsInitError e) {
  switch (e) {
    case AdsInitError::Unknown: return "UNKNOWN";
    case AdsInitError::InternalError: return "INTERNAL_ERROR";
    case AdsInitError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdsInitError::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
  }
  return "UNKNOWN";
}

const char* toString(AdsLoadError e) {
  switch (e) {
    case AdsLoadError::Unknown: return "UNKNOWN";
    case AdsLoadError::Initialize: return "INITIALIZE_FAILED";
    case AdsLoadError::Internal: return "INTERNAL_ERROR";
    case AdsLoadError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdsLoadError::NoFill: return "NO_FILL";
    case AdsLoadError::Timeout: return "TIMEOUT";
  }
  return "UNKNOWN";
}

const char* toString(AdsShowError e) {
  switch (e) {
    case AdsShowError::Unknown: return "UNKNOWN";
    case AdsShowError::NotInitialized: return "NOT_INITIALIZED";
    case AdsShowError::NotReady: return "NOT_READY";
    case AdsShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case AdsShowError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdsShowError::NoConnection: return "NO_CONNECTION";
    case AdsShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case AdsShowError::InternalError: return "INTERNAL_ERROR";
  }
  return "UNKNOWN";
}

// The match is case-sensitive, and an unknown name falls back to Ok. A caller that passes the ok
// pointer learns of the failure through it and nothing is logged; without the pointer a warning is
// logged instead.
AdsMode Ads::parseMode(const std::string& s, bool* ok) {
  static const std::pair<const char*, AdsMode> names[] = {
      {"ok", AdsMode::Ok}, {"offline", AdsMode::Offline}, {"nofill", AdsMode::NoFill}, {"showfail", AdsMode::ShowFail}};
  for (auto& [n, m] : names)
    if (s == n) {
      if (ok) *ok = true;
      return m;
    }
  if (ok) *ok = false;
  else logWarning("unknown ads mode \"" + s + "\" (ok, offline, nofill, showfail): using ok");
  return AdsMode::Ok;
}

struct Ads::Impl {
  // None lasts until initialize() accepts a game id, and Pending until its queued settling event
  // runs. In Done or Failed, initialize() only repeats the settled answer.
  enum class Init { None, Pending, Done, Failed };

  struct Event {
    double due = 0;
    const void* listener = nullptr;   // the listener's whole object, for forget()
    const void* face = nullptr;       // the interface pointer as given
    std::function<void()> call;
    // Set by forget(), and also by update() just before it makes the call, so a set flag means the
    // event needs no more attention.
    bool cancelled = false;
    bool outcome = false;             // a show's failure or completion
  };

  // A load asked for before initialisation has finished waits for it.
  struct WaitingLoad {
    std::string unit;
    AdsLoadListener* listener;
  };

  struct Showing {
    bool active = false;
    std::string unit;
    AdsShowListener* listener = nullptr;
    double startedAt = 0;
    bool clicked = false;
  };

  Init init = Init::None;
  bool testMode = true;
  std::string initMessage;
  std::vector<std::string> loaded;          // ad units ready to show
  // The batch that update() is running sits in delivering, apart from queue, so callbacks can post
  // new events without disturbing the loop. Both lists must be searched to find every event not
  // yet delivered.
  std::vector<Event> queue, delivering;
  // Filled by load() while initialisation is pending and emptied by the settling event.
  std::vector<WaitingLoad> waiting;
  Showing show;
  AdOverlay overlay;
};

namespace {
// A dynamic_cast to void pointer gives the address of the complete object. A class that implements
// several listener interfaces has a different address for each, so this is what lets forget()
// match them all by the object's own address.
template <class L>
const void* whole(L* l) { return l ? dynamic_cast<const void*>(l) : nullptr; }
}  // namespace

Ads::Ads(Game& game, AdsMode mode) : game_(game), mode_(mode), impl_(std::make_unique<Impl>()) {}
Ads::~Ads() = default;

bool Ads::isInitialized() const { return impl_->init == Impl::Init::Done; }
bool Ads::isShowing() const { return impl_->show.active; }

// True from the start of a video until its outcome is delivered, including the gap after the video
// has ended but before update() has told the listener. Cancelled outcomes don't count, so a
// forgotten listener can't hold the game's input back.
bool Ads::awaitingShow() const {
  const Impl& d = *impl_;
  if (d.show.active) return true;
  for (const auto* q : {&d.queue, &d.delivering})
    for (const auto& e : *q)
      if (e.outcome && !e.cancelled) return true;
  return false;
}

namespace {
// Queues a call to listener l after delay seconds of run time.
template <class L, class F>
void post(Game& game, std::vector<Ads::Impl::Event>& queue, double delay, L* l, F&& f) {
  // Without a listener there is nobody to call, so nothing is queued.
  if (!l) return;
  queue.push_back({game.time().unscaledTime() + delay, whole(l), l, [l, f = std::forward<F>(f)] { f(*l); }, false});
}
// The same for the call that ends a show.
template <class L, class F>
void postOutcome(Game& game, std::vector<Ads::Impl::Event>& queue, L* l, F&& f) {
  post(game, queue, 0, l, std::forward<F>(f));
  // The check matters: for a null listener post() added nothing, and back() would be some other
  // event or, on an empty queue, undefined.
  if (l) queue.back().outcome = true;
}
}  // namespace

void Ads::initialize(const std::string& gameId, bool testMode, AdsInitListener* listener) {
  Impl& d = *impl_;
  d.testMode = testMode;
  if (d.init == Impl::Init::Done || d.init == Impl::Init::Failed) {
    // Already settled: the new listener hears the same answer.
    const bool ok = d.init == Impl::Init::Done;
    std::string msg = d.initMessage;
    post(game_, d.queue, 0, listener, [ok, msg](AdsInitListener& l) {
      if (ok) l.onInitializationComplete();
      else l.onInitializationFailed(AdsInitError::InternalError, msg);
    });
    return;
  }
  // A refused id leaves init as it was, so a later call with a valid id can still start the
  // service.
  if (!validGameId(gameId)) {
    post(game_, d.queue, 0, listener, [gameId](AdsInitListener& l) {
      l.onInitializationFailed(AdsInitError::InvalidArgument, "game id \"" + gameId + "\" is not a 7-digit number");
    });
    return;
  }
  d.init = Impl::Init::Pending;
  // The mode is read now and captured, so setMode() during the latency doesn't change how this
  // initialisation ends.
  const bool offline = mode_ == AdsMode::Offline;
  // Queued ahead of the settling event, so the listener hears first. A load it asks for from
  // inside the callback still finds init Pending and joins the waiting list, which the settling
  // event then works through.
  post(game_, d.queue, kInitLatency, listener, [offline](AdsInitListener& l) {
    if (offline) l.onInitializationFailed(AdsInitError::InternalError, "no network connection");
    else l.onInitializationComplete();
  });
  // The service's own state settles at the same moment, whether or not a listener was given.
  d.queue.push_back({game_.time().unscaledTime() + kInitLatency, nullptr, nullptr, [this, offline] {
    Impl& s = *impl_;
    s.init = offline ? Impl::Init::Failed : Impl::Init::Done;
    s.initMessage = offline ? "no network connection" : "";
    // init has left Pending by now, so these loads go ahead instead of waiting again. The list is
    // moved out first so that the loop doesn't walk a member that load() can append to.
    auto waiting = std::move(s.waiting);
    s.waiting.clear();
    for (auto& w : waiting) load(w.unit, w.listener);
  }, false});
}

void Ads::load(const std::string& unit, AdsLoadListener* listener) {
  Impl& d = *impl_;
  if (d.init == Impl::Init::Pending) {
    if (listener) d.waiting.push_back({unit, listener});
    return;
  }
  // Failures are queued like successes, so the listener is not called from inside load(). With
  // delay 0 the answer is due at once but still waits for update().
  auto fail = [&](double delay, AdsLoadError e, std::string msg) {
    post(game_, d.queue, delay, listener, [unit, e, msg](AdsLoadListener& l) { l.onAdFailedToLoad(unit, e, msg); });
  };
  if (d.init == Impl::Init::None) return fail(0, AdsLoadError::Initialize, "the service is not initialised");
  if (unit.empty()) return fail(0, AdsLoadError::InvalidArgument, "no ad unit id");
  if (d.init == Impl::Init::Failed) return fail(kLoadLatency, AdsLoadError::Initialize, "not initialised: " + d.initMessage);
  // Reached only when the mode was switched to Offline after a successful initialisation; one that
  // started offline has ended in Failed and was answered above with Initialize.
  if (mode_ == AdsMode::Offline) return fail(kLoadLatency, AdsLoadError::Timeout, "no network connection");
  if (mode_ == AdsMode::NoFill) return fail(kLoadLatency, AdsLoadError::NoFill, "no ad available for " + unit);
  // The unit is ready at the same moment, even for a listener that has gone meanwhile.
  d.queue.push_back({game_.time().unscaledTime() + kLoadLatency, nullptr, nullptr, [this, unit] {
    Impl& s = *impl_;
    // A unit is listed once however often it is loaded, so two loads before a show still give one
    // show.
    if (std::find(s.loaded.begin(), s.loaded.end(), unit) == s.loaded.end()) s.loaded.push_back(unit);
  }, false});
  // Queued after the event that marks the unit ready, so the listener can call show() straight
  // from onAdLoaded and find the unit there.
  post(game_, d.queue, kLoadLatency, listener, [unit](AdsLoadListener& l) { l.onAdLoaded(unit); });
}

void Ads::show(const std::string& unit, AdsShowListener* listener) {
  Impl& d = *impl_;
  auto fail = [&](AdsShowError e, std::string msg) {
    postOutcome(game_, d.queue, listener, [unit, e, msg](AdsShowListener& l) { l.onShowFailure(unit, e, msg); });
  };
  if (d.init != Impl::Init::Done) return fail(AdsShowError::NotInitialized, "the service is not initialised");
  if (d.show.active) return fail(AdsShowError::AlreadyShowing, "an ad is already showing");
  auto it = std::find(d.loaded.begin(), d.loaded.end(), unit);
  if (it == d.loaded.end()) return fail(AdsShowError::NotReady, "ad unit " + unit + " is not loaded");
  d.loaded.erase(it);   // a loaded ad is good for one show
  // Tested after the ad was taken from the list, so a failed playback uses it up too and the unit
  // must be loaded again.
  if (mode_ == AdsMode::ShowFail) return fail(AdsShowError::VideoPlayerError, "the video could not be played");
  // The video's clock starts here, before onShowStart is delivered. A null listener is accepted:
  // the video plays and nobody is told of its end.
  d.show = Impl::Showing{true, unit, listener, game_.time().unscaledTime(), false};
  post(game_, d.queue, 0, listener, [unit](AdsShowListener& l) { l.onShowStart(unit); });
}

// Accepts either the address of the whole object or the interface pointer that was registered.
// Events are marked rather than erased, because a callback may get here while update() is walking
// delivering. A video already running plays on without a listener.
void Ads::forget(const void* listener) {
  if (!listener) return;
  Impl& d = *impl_;
  for (auto* q : {&d.queue, &d.delivering})
    for (auto& e : *q)
      if (e.listener == listener || e.face == listener) e.cancelled = true;
  // whole() does a dynamic_cast on the listeners kept here, so they must still be living objects;
  // a listener has to be forgotten before its memory goes.
  std::erase_if(d.waiting, [&](const Impl::WaitingLoad& w) { return w.listener == listener || whole(w.listener) == listener; });
  if (d.show.active && (d.show.listener == listener || whole(d.show.listener) == listener)) d.show.listener = nullptr;
}

namespace {
void endShow(Game& game, Ads::Impl& d, AdsCompletion state) {
  if (!d.show.active) return;
  // Listener and unit are copied out before the reset below wipes them. From that reset on
  // isShowing() is false, while the queued outcome keeps awaitingShow() true until it is
  // delivered.
  AdsShowListener* l = d.show.listener;
  const std::string unit = d.show.unit;
  d.show = {};
  d.overlay.release();   // its textures belong to the renderer, which may go before the service
  postOutcome(game, d.queue, l, [unit, state](AdsShowListener& s) { s.onShowComplete(unit, state); });
}
}  // namespace

void Ads::finishVideo() { endShow(game_, *impl_, AdsCompletion::Completed); }
void Ads::skipVideo() { endShow(game_, *impl_, AdsCompletion::Skipped); }

void Ads::update() {
  Impl& d = *impl_;
  const double now = game_.time().unscaledTime();
  // The small tolerance stops rounding in the summed frame times from costing an extra frame.
  // Ending the video before the queue is examined lets its completion go out in this same update.
  if (d.show.active && now - d.show.startedAt >= kVideoSeconds - 1e-6) finishVideo();
  if (d.queue.empty()) return;
  // Take the due events in order; calls they make queue new events for a later update.
  auto firstLater = std::stable_partition(d.queue.begin(), d.queue.end(), [&](const Impl::Event& e) { return e.due <= now + 1e-9; });
  if (firstLater == d.queue.begin()) return;
  d.delivering.assign(std::make_move_iterator(d.queue.begin()), std::make_move_iterator(firstLater));
  d.queue.erase(d.queue.begin(), firstLater);
  // The queue is in posting order, but delays differ. A load posted at 1.0 s is due at 1.5, a show
  // failure posted at 1.2 is due at 1.2; if one long frame takes both, the failure must go first.
  // Equal times keep their posting order.
  std::stable_sort(d.delivering.begin(), d.delivering.end(), [](const Impl::Event& a, const Impl::Event& b) { return a.due < b.due; });
  for (size_t i = 0; i < d.delivering.size(); ++i) {
    // Checked right before each call, so a callback that destroys and forgets another listener
    // also stops the calls still ahead in this batch.
    if (d.delivering[i].cancelled) continue;
    auto call = std::move(d.delivering[i].call);
    // Marked before the call, so awaitingShow() no longer counts this outcome while its listener
    // runs.
    d.delivering[i].cancelled = true;
    call();
  }
  d.delivering.clear();
}

bool Ads::render(void* sdlRenderer, int width, int height) {
  Impl& d = *impl_;
  if (!d.show.active) return false;
  AdOverlayState s;
  // Taken from the run clock rather than from a count of frames, so the picture keeps pace with
  // the end test in update() at any frame rate.
  s.elapsed = float(game_.time().unscaledTime() - d.show.startedAt);
  s.duration = kVideoSeconds;
  s.testMode = d.testMode;
  d.overlay.draw(static_cast<SDL_Renderer*>(sdlRenderer), width, height, s);
  return true;
}

bool Ads::handlePointer(float fx, float fy) {
  Impl& d = *impl_;
  if (!d.show.active) return false;
  switch (AdOverlay::hitTest(fx, fy)) {
    case AdOverlay::Hit::Skip: skipVideo(); break;
    case AdOverlay::Hit::Video:
      // One click is reported per show; later taps on the video are swallowed. The flag starts
      // false again with the next show.
      if (!d.show.clicked) {
        d.show.clicked = true;
        post(game_, d.queue, 0, d.show.listener, [unit = d.show.unit](AdsShowListener& l) { l.onShowClick(unit); });
      }
      break;
    case AdOverlay::Hit::None: break;
  }
  return true;
}

}  // namespace eg
