#include "app/input_replay.h"

#include "platform/input/input.h"
#include "platform/services/loop.h"

namespace eg {

float InputReplay::frameTime(uint64_t frame) {
  // Entries before the frame only set the time; the entry of the frame itself is played by
  // attach's hook, which also takes its time.
  for (size_t i = next_; i < log_.frames.size() && log_.frames[i].frame <= frame; ++i) dt_ = log_.frames[i].dt;
  return dt_;
}

void InputReplay::attach(Game& game) {
  game.input().setLive(false);
  game.beforeFrame = [this](Game& g) {
    const uint64_t frame = g.time().frameCount();
    while (next_ < log_.frames.size() && log_.frames[next_].frame < frame) ++next_;
    if (next_ < log_.frames.size() && log_.frames[next_].frame == frame) {
      for (const InputEvent& e : log_.frames[next_].events) g.input().inject(e);
      ++next_;
    }
  };
}

}  // namespace eg
