#pragma once
// Plays an input script into a running game, from Game::beforeFrame, through the synthetic input
// calls; taps and holds press over named objects, awaits hold back the events after them.
#include <string>
#include <vector>

#include "app/input_script.h"

namespace eg {

class Game;

// Where a finger goes to press the active object of that name, in screen pixels: its collider's
// centre, else its position. False with the reason when there is no such object or no camera.
bool pressPointOf(Game& game, const std::string& name, Vec2& screen, std::string& why);

class ScriptPlayer {
 public:
  explicit ScriptPlayer(InputScript script);
  // Called at the start of every frame.
  void update(Game& game);
  // Every event played and every pressed finger lifted.
  bool finished() const { return next_ >= script_.events.size() && releases_.empty(); }
  // Run time of the last event played (or finger lifted).
  double lastEventTime() const { return lastTime_; }
  bool failed() const { return !failure_.empty(); }
  const std::string& failure() const { return failure_; }

 private:
  struct Release { int finger; Vec2 screen; uint64_t frame; double time; };
  bool play(Game& game, const ScriptEvent& e, double now);
  void fail(const ScriptEvent& e, const std::string& message);

  InputScript script_;
  size_t next_ = 0;
  double previous_ = 0;       // when the previous event was played
  double awaitSince_ = -1;    // when the current await began
  int nextFinger_ = 0;
  std::vector<Release> releases_;
  double lastTime_ = 0;
  std::string failure_;
};

}  // namespace eg
