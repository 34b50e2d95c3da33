/*
 * Runs coroutines for behaviours, one stretch at a time. start takes a routine over and runs it up
 * to its first wait; resumeDue then goes on with those whose wait has ended. Awaiting WaitSeconds
 * or WaitNextFrame writes the kind of wait into the promise, using the clock that advance puts in
 * g_currentTime. stop marks an entry dead, and resumeDue drops dead entries at its end.
 */
#include "platform/routine_scheduler.h"

#include "platform/loop.h"

namespace eg {

namespace {
// Set only while advance runs, and restored afterwards, so a start from inside a routine leaves
// the outer clock in place.
const Time* g_currentTime = nullptr;

Routine::Handle innermost(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}
}  // namespace

const Time* RoutineScheduler::currentTime() { return g_currentTime; }

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  const Time* t = g_currentTime;
  p.wait = unscaled ? WaitKind::UnscaledSeconds : WaitKind::ScaledSeconds;
  double now = t ? (unscaled ? t->unscaledTime() : t->time()) : 0;
  // At time 10, a wait of 2 seconds ends at 12.
  p.until = now + seconds;
  p.waitFrame = t ? t->frameCount() : 0;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::NextFrame;
  h.promise().waitFrame = g_currentTime ? g_currentTime->frameCount() : 0;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (!e.dead && e.top) destroyChain(e.top);
}

// The handles are gathered first, because a destroyed frame can no longer be asked for its child;
// the innermost is destroyed first.
void RoutineScheduler::destroyChain(Routine::Handle top) {
  Routine::Handle h = top;
  std::vector<Routine::Handle> chain;
  while (h) { chain.push_back(h); h = h.promise().child; }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

void RoutineScheduler::start(Behaviour& owner, const std::string& name, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return;
  entries_.push_back(Entry{&owner, name, h});
  advance(entries_.size() - 1);
}

void RoutineScheduler::stop(const Behaviour& owner, const std::string* name) {
  for (auto& e : entries_) {
    if (e.dead || e.owner != &owner || (name && e.name != *name)) continue;
    e.dead = true;
    // A routine that stops itself is destroyed once it has suspended.
    if (!e.running) { destroyChain(e.top); e.top = {}; }
  }
}

bool RoutineScheduler::isRunning(const Behaviour& owner, const std::string& name) const {
  for (auto& e : entries_)
    if (!e.dead && e.owner == &owner && e.name == name) return true;
  return false;
}

bool RoutineScheduler::due(Routine::Handle h) const {
  auto& p = h.promise();
  switch (p.wait) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return true;
    // The slack absorbs rounding: a wait until 12 is also over at 11.9999999995.
    case WaitKind::ScaledSeconds: return time_.time() >= p.until - 1e-9;
    case WaitKind::UnscaledSeconds: return time_.unscaledTime() >= p.until - 1e-9;
    case WaitKind::Child: return false;
  }
  return false;
}

// Takes an index, since a resumed routine may start another one and the growing vector can move
// its entries.
void RoutineScheduler::advance(size_t index) {
  const Time* saved = g_currentTime;
  g_currentTime = &time_;
  ++depth_;
  for (;;) {
    Routine::Handle h = innermost(entries_[index].top);
    h.promise().wait = WaitKind::None;
    entries_[index].running = true;
    h.resume();
    entries_[index].running = false;
    if (entries_[index].dead) { destroyChain(entries_[index].top); entries_[index].top = {}; break; }
    if (h.promise().done) {
      Routine::Handle parent = h.promise().parent;
      if (!parent) { h.destroy(); entries_[index].top = {}; entries_[index].dead = true; break; }
      // Unlinked before the child is destroyed, so that innermost stops at the parent and does not
      // follow a dead handle.
      parent.promise().child = {};
      h.destroy();
      continue;   // the awaiting routine goes on at once
    }
    if (h.promise().wait == WaitKind::Child) continue;   // start the awaited routine now
    break;   // waiting; resumed no earlier than the next frame

  }
  --depth_;
  g_currentTime = saved;
}

void RoutineScheduler::resumeDue() {
  uint64_t frame = time_.frameCount();
  // Routines started during this step wait for the next frame.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    if (entries_[i].dead || !entries_[i].top) continue;
    Routine::Handle h = innermost(entries_[i].top);
    // Even a wait of 0 seconds lasts until the next frame.
    if (h.promise().waitFrame == frame) continue;
    if (!due(h)) continue;
    advance(i);
  }
  std::erase_if(entries_, [](const Entry& e) { return e.dead && !e.running; });
}

}  // namespace eg
