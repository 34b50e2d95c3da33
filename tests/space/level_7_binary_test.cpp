// Level 7 through the real game binary, headless: the autopilot wins it from a fresh store on ten
// seeds, raises "Progress" from 8 to 9 (a higher one is kept) and ends in the advertising window
// or on the menu. The first run enters from the level map's button with its entry values.
#include <gtest/gtest.h>

#include "space/flight_run.h"

namespace eg {
namespace {

using test::FlightRun;

const test::FlightLevel kLevel{"Level_7", "Eight Button", 150, 8};

TEST(Level7Binary, TheAutopilotWinsOnTenSeedsAndLeavesByTheAdvertisingWindowOrTheMenu) {
  test::expectTenSeedWins(kLevel);
}

TEST(Level7Binary, AHigherProgressIsKept) { test::expectHigherProgressKept(kLevel); }

TEST(Level7Binary, AShipNobodyFliesIsLostAndTheGameOverGoesBackToTheMap) {
  // Nobody steers or fires: the player only watches.
  FlightRun run(kLevel);
  run.run("--headless --scene Level_7 --seconds 120 --seed 2 --data-dir " + test::quoted(run.dir / "data") +
          " --pref GameLanguage=English --pref Progress=8 --dump-state " + test::quoted(run.dir / "end.json"));
  ASSERT_EQ(run.result.code, 0) << run.result.output;
  ASSERT_TRUE(run.state.is_object()) << run.result.output;
  EXPECT_EQ(run.state["shared"]["SpaceShipController.lives"], 0);
  EXPECT_EQ(run.state["scene"], "Menu");
  EXPECT_EQ(run.state["prefs"]["Progress"], 8);
  EXPECT_EQ(run.state["shared"]["PageOfMenuSelection.isNewSession"], false) << "the menu opens on the map";
}

}  // namespace
}  // namespace eg
