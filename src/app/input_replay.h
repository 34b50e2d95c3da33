#pragma once
// Plays an input log back into a game: live input is switched off, each frame gets the logged
// events and the logged frame time, and the run lasts the logged number of frames.
#include <cstddef>
#include <cstdint>

#include "app/input_log.h"

namespace eg {

class Game;

class InputReplay {
 public:
  explicit InputReplay(InputLog log) : log_(std::move(log)) {}
  // The game must be the one the log's start describes, with its first scene loaded.
  void attach(Game& game);
  // The time of the frame about to run (the game's next frame number).
  float frameTime(uint64_t frame);
  uint64_t length() const { return log_.length; }
  const InputLogStart& start() const { return log_.start; }

 private:
  InputLog log_;
  size_t next_ = 0;        // the first logged frame not yet played
  float dt_ = 1.0f / 60.0f;
};

}  // namespace eg
