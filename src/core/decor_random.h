#pragma once
// Draws for decorative animation. Each animated object keeps a small generator of its own,
// seeded from its creation order, so blinking eyes and flickering lights never take draws from
// the game's generator: a seeded run plays the same with or without them.
#include <cstdint>

#include "platform/scene/scene.h"

namespace eg {

class DecorRandom {
 public:
  explicit DecorRandom(uint64_t seed = 0) { reseed(seed); }
  void reseed(uint64_t seed) { state_ = seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull; }
  void reseed(const GameObject& o) { reseed(o.serial()); }
  // A float in [a, b].
  float range(float a, float b) { return a + (b - a) * float(next() >> 40) / float((1ull << 24) - 1); }

 private:
  uint64_t next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  uint64_t state_ = 0;
};

}  // namespace eg
