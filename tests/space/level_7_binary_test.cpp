// Level 7 through the real game binary, headless: the autopilot wins it from a fresh store on ten
// seeds, raises "Progress" from 8 to 9 (a higher one is kept) and ends in the advertising window
// or on the menu. The first run enters from the level map's button with its entry values.
#include <gtest/gtest.h>

#include "space/flight_run.h"

namespace eg {
namespace {

const test::FlightLevel kLevel{"Level_7", "Eight Button", 150, 8};

TEST(Level7Binary, TheAutopilotWinsOnTenSeedsAndLeavesByTheAdvertisingWindowOrTheMenu) {
  test::expectTenSeedWins(kLevel);
}

TEST(Level7Binary, AHigherProgressIsKept) { test::expectHigherProgressKept(kLevel); }

TEST(Level7Binary, AShipNobodyFliesIsLostAndTheGameOverGoesBackToTheMap) {
  test::expectUnflownShipLost(kLevel, 120);   // nobody steers or fires: the player only watches
}

}  // namespace
}  // namespace eg
