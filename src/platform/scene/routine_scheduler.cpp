/*
 * Drives coroutines from start to their end or their stop. start() runs a routine at once through
 * advance(), which resumes the innermost coroutine of the chain until it waits, then copies that
 * wait into waits_. resumeDue() reads those copies each frame and advances the routines that are
 * due. Entries found dead stay in entries_ until the compaction at the end of resumeDue, so
 * indices hold while routines start and stop one another.
 */
#include "platform/scene/routine_scheduler.h"

#include "platform/services/loop.h"

namespace eg {

namespace {
// The awaitables get no scheduler passed to them, so advance() publishes its clock here for as
// long as a routine runs. Null outside advance().
const Time* g_currentTime = nullptr;

// Only the last coroutine of a chain can be resumed; those above it are suspended on their child.
Routine::Handle innermost(Routine::Handle h) {
  while (h.promise().child) h = h.promise().child;
  return h;
}
}  // namespace

const Time* RoutineScheduler::currentTime() { return g_currentTime; }

// At time 5, seconds(2) gives until = 7. The frame is noted too, so even seconds(0) in frame 100
// goes on no earlier than frame 101.
void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
  auto& p = h.promise();
  const Time* t = g_currentTime;
  p.wait = unscaled ? WaitKind::UnscaledSeconds : WaitKind::ScaledSeconds;
  double now = t ? (unscaled ? t->unscaledTime() : t->time()) : 0;
  p.until = now + seconds;
  p.waitFrame = t ? t->frameCount() : 0;
}

void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept {
  h.promise().wait = WaitKind::NextFrame;
  h.promise().waitFrame = g_currentTime ? g_currentTime->frameCount() : 0;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (!e->dead && e->top) destroyChain(e->top);
}

// Innermost first, up through the awaiting routines.
void RoutineScheduler::destroyChain(Routine::Handle top) {
  if (!top) return;
  for (Routine::Handle h = innermost(top); h;) {
    // Read before destroy(), which frees the promise along with the coroutine.
    Routine::Handle parent = h.promise().parent;
    h.destroy();
    h = parent;
  }
}

void RoutineScheduler::start(Behaviour& owner, const std::string& name, Routine r) {
  Routine::Handle h = r.release();
  if (!h) return;
  // Entries live on the heap because advance() keeps a reference to one while the routine may
  // start others and make entries_ grow. waits_ must grow in the same step, since both lists share
  // the index.
  entries_.push_back(std::make_unique<Entry>(Entry{.top = h, .index = entries_.size(), .owner = &owner, .name = name}));
  waits_.emplace_back();
  Entry& e = *entries_.back();
  byOwner_[&owner].push_back(&e);
  advance(e);
}

// The entry only leaves its owner's list here; resumeDue drops it from entries_ later.
void RoutineScheduler::retire(Entry& e) {
  e.dead = true;
  anyDead_ = true;
  auto it = byOwner_.find(e.owner);
  if (it == byOwner_.end()) return;
  std::erase(it->second, &e);
  if (it->second.empty()) byOwner_.erase(it);
}

void RoutineScheduler::stop(const Behaviour& owner, const std::string* name) {
  auto it = byOwner_.find(&owner);
  if (it == byOwner_.end()) return;
  // Taken out of the owner's list first: tearing a routine down may start or stop others.
  std::vector<Entry*> stopping = std::move(stopping_);
  stopping.clear();
  std::erase_if(it->second, [&](Entry* e) {
    if (name && e->name != *name) return false;
    stopping.push_back(e);
    return true;
  });
  if (it->second.empty()) byOwner_.erase(it);
  for (Entry* e : stopping) {
    e->dead = true;
    anyDead_ = true;
    // A routine that stops itself is destroyed once it has suspended.
    if (!e->running) { destroyChain(e->top); e->top = {}; }
  }
  stopping.clear();
  stopping_ = std::move(stopping);
}

bool RoutineScheduler::isRunning(const Behaviour& owner, const std::string& name) const {
  auto it = byOwner_.find(&owner);
  if (it == byOwner_.end()) return false;
  for (const Entry* e : it->second)
    if (e->name == name) return true;
  return false;
}

bool RoutineScheduler::due(const Wait& w) const {
  switch (w.kind) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return true;
    // The small tolerance keeps rounding in the clock from costing an extra frame: with until = 7,
    // a clock at 6.9999999995 already counts.
    case WaitKind::ScaledSeconds: return time_.time() >= w.until - 1e-9;
    case WaitKind::UnscaledSeconds: return time_.unscaledTime() >= w.until - 1e-9;
    case WaitKind::Child: return false;
  }
  return false;
}

// If A awaits B, A suspends with Child, the loop resumes B, and B's wait ends the loop. When B
// finishes later, it is unlinked and destroyed, and A goes on in the same call.
void RoutineScheduler::advance(Entry& e) {
  const Time* saved = g_currentTime;
  g_currentTime = &time_;
  ++depth_;
  for (;;) {
    Routine::Handle h = innermost(e.top);
    h.promise().wait = WaitKind::None;
    e.running = true;
    h.resume();
    e.running = false;
    // The routine was stopped during resume(). stop() left the chain alone because a coroutine may
    // be destroyed only while suspended, which it is now.
    if (e.dead) { destroyChain(e.top); e.top = {}; break; }
    if (h.promise().done) {
      Routine::Handle parent = h.promise().parent;
      if (!parent) { h.destroy(); e.top = {}; retire(e); break; }
      // Unlinked first, so that innermost() finds the parent on the next turn and not the
      // destroyed child.
      parent.promise().child = {};
      h.destroy();
      continue;   // the awaiting routine goes on at once
    }
    if (h.promise().wait == WaitKind::Child) continue;   // start the awaited routine now
    break;   // waiting; resumed no earlier than the next frame
  }
  if (!e.dead && e.top) {
    const auto& p = innermost(e.top).promise();
    waits_[e.index] = Wait{p.until, p.waitFrame, p.wait};
  }
  --depth_;
  // Restored and not cleared, because a running routine may start another, which nests this call.
  g_currentTime = saved;
}

void RoutineScheduler::resumeDue() {
  uint64_t frame = time_.frameCount();
  // Routines started during this step wait for the next frame.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    // This reference is not used after advance(), where a routine started meanwhile may reallocate
    // waits_.
    const Wait& w = waits_[i];
    if (w.waitFrame == frame || !due(w)) continue;
    Entry& e = *entries_[i];
    if (e.dead || !e.top) continue;
    advance(e);
  }
  if (!anyDead_) return;
  anyDead_ = false;
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    // An entry still inside advance() is kept, and anyDead_ stays set so that a later call drops
    // it.
    if (entries_[i]->dead && !entries_[i]->running) continue;
    anyDead_ = anyDead_ || entries_[i]->dead;
    if (kept != i) {
      entries_[kept] = std::move(entries_[i]);
      waits_[kept] = waits_[i];
      entries_[kept]->index = kept;
    }
    ++kept;
  }
  entries_.resize(kept);
  waits_.resize(kept);
}

}  // namespace eg
