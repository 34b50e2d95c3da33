#pragma once
// A headless game on a fresh data folder, with an empty scene or a real level, for the tests of
// the foot soldier, the street traffic and level 1.
#include "platform/assets/assets.h"
#include "support/headless_test.h"

namespace eg::test {

class GroundTest : public HeadlessTest {
 protected:
  GroundTest() : HeadlessTest("ground") {}
};

}  // namespace eg::test
