// Level 6 through the real game binary, headless: the autopilot wins it from a fresh store on ten
// seeds, raises "Progress" from 7 to 8 (a higher one is kept) and ends in the advertising window
// or on the menu. The first run enters from the level map's button with its entry values.
#include <gtest/gtest.h>

#include "space/flight_run.h"

namespace eg {
namespace {

using test::FlightRun;

const test::FlightLevel kLevel{"Level_6", "Seven Button", 45, 7};

TEST(Level6Binary, TheAutopilotWinsOnTenSeedsAndLeavesByTheAdvertisingWindowOrTheMenu) {
  test::expectTenSeedWins(kLevel);
}

TEST(Level6Binary, AHigherProgressIsKept) { test::expectHigherProgressKept(kLevel); }

TEST(Level6Binary, AShipNobodyFliesIsLostAndTheGameOverGoesBackToTheMap) {
  // Nobody steers or fires: the player only closes the guide and then watches.
  FlightRun run(kLevel);
  auto script = run.dir.write("close.txt", "0.3 tap \"Next Button\"\n+0.5 tap \"Ok Button\"\n");
  run.run("--headless --scene Level_6 --seconds 60 --seed 2 --data-dir " + test::quoted(run.dir / "data") +
          " --pref GameLanguage=English --pref Progress=7 --script " + test::quoted(script) + " --dump-state " +
          test::quoted(run.dir / "end.json"));
  ASSERT_EQ(run.result.code, 0) << run.result.output;
  ASSERT_TRUE(run.state.is_object()) << run.result.output;
  EXPECT_EQ(run.state["shared"]["SpaceShipController.lives"], 0);
  EXPECT_EQ(run.state["scene"], "Menu");
  EXPECT_EQ(run.state["prefs"]["Progress"], 7);
  EXPECT_EQ(run.state["shared"]["PageOfMenuSelection.isNewSession"], false) << "the menu opens on the map";
}

}  // namespace
}  // namespace eg
