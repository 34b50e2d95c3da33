// Random draws: whole numbers include both bounds, floats stay in [a, b], seeds repeat.
#include <gtest/gtest.h>

#include <set>

#include "platform/base/random.h"

namespace eg {
namespace {

// Draws repeatedly from seeded Random objects and judges range() by the values that come out. The
// seeds are fixed, so a failure can be repeated. Both the whole-number and the float form accept
// equal or reversed bounds.
TEST(KernelRandom, WholeNumbersIncludeBothBounds) {
  Random r(7);
  struct Case { int a, b; };
  for (Case c : {Case{1, 3}, Case{-2, 2}, Case{5, 5}, Case{4, 1}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(r.range(c.a, c.b));
    int lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    EXPECT_EQ(*seen.begin(), lo) << c.a << ".." << c.b;
    EXPECT_EQ(*seen.rbegin(), hi) << c.a << ".." << c.b;
    // With both ends seen, this count shows that nothing between them was missed: -2..2 must give
    // 2 - (-2) + 1 = 5 distinct values.
    EXPECT_EQ(int(seen.size()), hi - lo + 1) << c.a << ".." << c.b;
  }
}

TEST(KernelRandom, FloatsStayInTheClosedRange) {
  Random r(11);
  for (int i = 0; i < 5000; ++i) {
    float v = r.range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
  }
  EXPECT_EQ(r.range(3.0f, 3.0f), 3.0f);
  float swapped = r.range(2.0f, 1.0f);
  EXPECT_GE(swapped, 1.0f);
  EXPECT_LE(swapped, 2.0f);
}

TEST(KernelRandom, SameSeedSameDraws) {
  Random a(42), b(42);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(a.range(0, 1000000), b.range(0, 1000000));
}

}  // namespace
}  // namespace eg
