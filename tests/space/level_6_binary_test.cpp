// Level 6 through the real game binary, headless: the autopilot wins it from a fresh store on ten
// seeds, raises "Progress" from 7 to 8 (a higher one is kept) and ends in the advertising window
// or on the menu. The first run enters from the level map's button with its entry values.
#include <gtest/gtest.h>

#include "space/flight_run.h"

namespace eg {
namespace {

const test::FlightLevel kLevel{"Level_6", "Seven Button", 45, 7};

TEST(Level6Binary, TheAutopilotWinsOnTenSeedsAndLeavesByTheAdvertisingWindowOrTheMenu) {
  test::expectTenSeedWins(kLevel);
}

TEST(Level6Binary, AHigherProgressIsKept) { test::expectHigherProgressKept(kLevel); }

TEST(Level6Binary, AShipNobodyFliesIsLostAndTheGameOverGoesBackToTheMap) {
  // Nobody steers or fires: the player only closes the guide and then watches.
  test::expectUnflownShipLost(kLevel, 60, "0.3 tap \"Next Button\"\n+0.5 tap \"Ok Button\"\n");
}

}  // namespace
}  // namespace eg
