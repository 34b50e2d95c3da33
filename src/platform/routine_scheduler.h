#pragma once
// Runs the timed routines of the current scene's behaviours (frame step 6).
#include <string>
#include <vector>

#include "platform/routine.h"

namespace eg {

class Behaviour;
class Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  void start(Behaviour& owner, const std::string& name, Routine r);
  // Stops the owner's routines of that name, or all of them when name is null.
  void stop(const Behaviour& owner, const std::string* name);
  bool isRunning(const Behaviour& owner, const std::string& name) const;
  void resumeDue();     // frame step 6
  size_t size() const { return entries_.size(); }

  static const Time* currentTime();   // the clock the running routine waits on

 private:
  struct Entry {
    Behaviour* owner;
    std::string name;
    Routine::Handle top;
    bool dead = false;
    bool running = false;
  };
  void advance(size_t index);
  static void destroyChain(Routine::Handle top);
  bool due(Routine::Handle h) const;

  const Time& time_;
  std::vector<Entry> entries_;
  int depth_ = 0;
};

}  // namespace eg
