#pragma once
// Random draws with inclusive bounds. Unseeded (from the system) unless a seed is given.
#include <cstdint>
#include <optional>
#include <random>

namespace eg {

class Random {
 public:
  explicit Random(std::optional<uint64_t> seed = {});
  void seed(uint64_t s) { engine_.seed(s); }
  // A whole number from a to b, both included (a > b is swapped).
  int range(int a, int b);
  // A float in [a, b].
  float range(float a, float b);
  float value() { return range(0.0f, 1.0f); }
  bool chance(float p) { return value() < p; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace eg
