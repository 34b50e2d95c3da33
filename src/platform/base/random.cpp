#include "platform/base/random.h"

#include <utility>

namespace eg {

Random::Random(std::optional<uint64_t> seed) {
  if (seed) engine_.seed(*seed);
  else engine_.seed(std::random_device{}() ^ (uint64_t(std::random_device{}()) << 32));
}

int Random::range(int a, int b) {
  if (a > b) std::swap(a, b);
  return std::uniform_int_distribution<int>(a, b)(engine_);
}

float Random::range(float a, float b) {
  if (a > b) std::swap(a, b);
  if (a == b) return a;
  // Inclusive of b: draw on a closed grid rather than [a, b).
  uint64_t r = engine_() >> 11;                    // 53 bits
  double u = double(r) / double((uint64_t(1) << 53) - 1);
  return float(a + (b - a) * u);
}

}  // namespace eg
