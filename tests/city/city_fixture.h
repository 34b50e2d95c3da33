#pragma once
// A headless game on a fresh data folder, with an empty scene or the real level 8, for the tests
// of the flying traffic, the police cars, the fighting platform and the city script.
#include "platform/assets/assets.h"
#include "support/headless_test.h"

namespace eg::test {

class CityTest : public HeadlessTest {
 protected:
  CityTest() : HeadlessTest("city") {}
};

}  // namespace eg::test
