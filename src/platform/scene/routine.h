#pragma once
// Timed routines: C++20 coroutines owned by a behaviour, resumed by the frame loop (step 6).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eg {

class Behaviour;

enum class WaitKind { None, ScaledSeconds, UnscaledSeconds, NextFrame, Child };

class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;                 // time at which a timed wait ends
    uint64_t waitFrame = ~uint64_t(0);  // frame in which the current wait began
    std::coroutine_handle<promise_type> child;    // a routine awaited by this one
    std::coroutine_handle<promise_type> parent;   // the routine awaiting this one
    bool done = false;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { done = true; return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  ~Routine() { reset(); }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;

  Handle release() { return std::exchange(h_, {}); }
  explicit operator bool() const { return bool(h_); }

  // co_await Sub(): the sub-routine runs in place of this one until it ends.
  bool await_ready() const noexcept { return !h_; }
  void await_suspend(Handle awaiting) noexcept {
    awaiting.promise().wait = WaitKind::Child;
    awaiting.promise().child = h_;
    h_.promise().parent = awaiting;
    h_ = {};  // ownership moves to the awaiting routine's chain
  }
  void await_resume() const noexcept {}

 private:
  void reset() { if (h_) { h_.destroy(); h_ = {}; } }
  Handle h_;
};

// Awaitables. They read the clock of the game the current routine belongs to.
struct WaitSeconds {
  double seconds;
  bool unscaled;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

// Scaled game time: frozen while the time scale is 0.
inline WaitSeconds seconds(double t) { return {t, false}; }
// Unscaled run time: goes on while the game is paused.
inline WaitSeconds realSeconds(double t) { return {t, true}; }
// One frame, whatever the time scale.
inline WaitNextFrame nextFrame() { return {}; }

}  // namespace eg
