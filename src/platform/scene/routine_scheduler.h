#pragma once
// Runs the timed routines of the current scene's behaviours (frame step 6).
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scene/routine.h"

namespace eg {

class Behaviour;
class Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  void start(Behaviour& owner, const std::string& name, Routine r);
  // Stops the owner's routines of that name, or all of them when name is null. Both cost the
  // owner's own routines, not everyone's: a crowd switched off at once stays linear.
  void stop(const Behaviour& owner, const std::string* name);
  bool isRunning(const Behaviour& owner, const std::string& name) const;
  void resumeDue();     // frame step 6
  size_t size() const { return entries_.size(); }

  static const Time* currentTime();   // the clock the running routine waits on

 private:
  struct Entry {
    Routine::Handle top;
    bool dead = false;
    bool running = false;
    size_t index = 0;   // in entries_ and waits_
    Behaviour* owner = nullptr;
    std::string name;
  };
  // The innermost routine's wait, copied when it suspends (nothing else changes it) into a list
  // beside the entries, so a frame's look at every waiting routine reads this list alone.
  struct Wait {
    double until = 0;
    uint64_t waitFrame = ~uint64_t(0);
    WaitKind kind = WaitKind::None;
  };
  void advance(Entry& e);
  void retire(Entry& e);   // finished: dead, and out of its owner's list
  static void destroyChain(Routine::Handle top);
  bool due(const Wait& w) const;

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;   // in start order, which is the order of resumption
  std::vector<Wait> waits_;                        // one for each entry
  bool anyDead_ = false;                           // entries to drop at the end of resumeDue
  // Each owner's live routines in start order (dead ones leave at once).
  std::unordered_map<const Behaviour*, std::vector<Entry*>> byOwner_;
  std::vector<Entry*> stopping_;   // scratch for stop
  int depth_ = 0;
};

}  // namespace eg
