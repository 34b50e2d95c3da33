// Level 8 through the real game binary, headless, entered from the level map: the autopilot wins
// it after the long opening and, in the same run, after the short one; and a player who leaves
// during the opening still steers the hero by touch in level 1.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/app_test_support.h"

namespace eg {
namespace {

using test::quoted;

struct CityRun {
  test::TempDir dir;
  test::RunResult result;

  nlohmann::json play(uint64_t seed, const std::string& script, const std::string& extra = "") {
    auto file = dir.write("run.txt", script);
    result = test::runBinary("--headless --scene Menu --autoplay --seed " + std::to_string(seed) +
                             " --data-dir " + quoted(dir / "data") +
                             " --pref GameLanguage=English --pref Progress=9 --pref Credits=0 " + extra +
                             " --script " + quoted(file) + " --dump-state " + quoted(dir / "end.json"));
    return read("end.json");
  }
  nlohmann::json read(const std::string& name) {
    return nlohmann::json::parse(test::readFile(dir / name), nullptr, false);
  }
  std::string at(const std::string& name) { return (dir / name).string(); }
};

class Level8Binary : public ::testing::TestWithParam<uint64_t> {};

// The platform leaves six coins, so each win ends in the advertising window, answered "no";
// the menu then opens on its main page.
TEST_P(Level8Binary, TheAutopilotWinsAfterBothOpenings) {
  CityRun run;
  auto end = run.play(GetParam(),
                      "0.5 tap \"Play Button\"\n"
                      "+0.5 tap \"Nine Button\"\n"
                      "+0 await \"Space Ship\" 20\n"
                      "+0 await \"WinText\" 150\n"
                      "+0 dump " + run.at("won1.json") + "\n"
                      "+0 await \"No Ad Button\" 30\n"
                      "+0.5 dump " + run.at("ad1.json") + "\n"
                      "+0 tap \"No Ad Button\"\n"
                      "+0 await \"Play Button\" 30\n"
                      "+0.5 tap \"Play Button\"\n"
                      "+0.5 tap \"Nine Button\"\n"
                      "+0 await \"Police Car\" 20\n"
                      "+0 dump " + run.at("short.json") + "\n"
                      "+0 await \"WinText\" 150\n"
                      "+0 dump " + run.at("won2.json") + "\n"
                      "+0 await \"No Ad Button\" 30\n"
                      "+0.5 tap \"No Ad Button\"\n"
                      "+0 await \"Play Button\" 30\n");
  ASSERT_EQ(run.result.code, 0) << run.result.output;
  auto won1 = run.read("won1.json"), ad1 = run.read("ad1.json"), brief = run.read("short.json"),
       won2 = run.read("won2.json");
  ASSERT_TRUE(won1.is_object() && ad1.is_object() && brief.is_object() && won2.is_object()) << run.result.output;
  EXPECT_EQ(won1["scene"], "Level_8");
  EXPECT_EQ(won1["prefs"]["Progress"], 10);
  EXPECT_EQ(won1["prefs"]["NewSession"], 0) << "the long opening played";
  int coins1 = ad1["shared"]["AdButtons.count"].get<int>();
  EXPECT_GE(coins1, 3);
  EXPECT_EQ(ad1["timeScale"], 0.0);
  EXPECT_EQ(brief["scene"], "Level_8");
  EXPECT_EQ(brief["shared"]["Scenario_8.stage"], 5) << "the short opening starts at the police car";
  EXPECT_EQ(won2["prefs"]["Progress"], 10);
  ASSERT_TRUE(end.is_object());
  EXPECT_EQ(end["scene"], "Menu");
  EXPECT_EQ(end["prefs"]["Progress"], 10);
  EXPECT_EQ(end["prefs"]["Credits"], coins1 + end["shared"]["AdButtons.count"].get<int>());
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level8Binary, ::testing::Range<uint64_t>(1, 11));

// Back to the menu in the middle of the flight, then level 1: the touch controls work there.
TEST(Level8Leave, LevelOneStillTakesTouchAfterLeavingTheOpening) {
  CityRun run;
  auto end = run.play(4,
                      "0.5 tap \"Play Button\"\n"
                      "+0.5 tap \"Nine Button\"\n"
                      "+0 await \"Space Ship\" 20\n"
                      "+6 tap \"Quit Button Round\"\n"
                      "+0.5 tap \"Back To Menu Button\"\n"
                      "+0 await \"Two Button\" 30\n"
                      "+0.5 tap \"Two Button\"\n"
                      "+0 await \"Start Window\" 30\n"
                      "+2 hold \"Right Button\" 1.5\n"
                      "+0.7 dump " + run.at("held.json") + "\n"
                      "+2 dump " + run.at("let.json") + "\n",
                      "--pref Progress=9");
  ASSERT_EQ(run.result.code, 0) << run.result.output;
  auto held = run.read("held.json"), let = run.read("let.json");
  ASSERT_TRUE(held.is_object() && let.is_object()) << run.result.output;
  EXPECT_EQ(held["scene"], "Level_1");
  EXPECT_EQ(held["shared"]["MultiTouch.touch"], true);
  EXPECT_EQ(held["shared"]["Character.horizontalPlayer"], 1) << "the right button steers the hero";
  EXPECT_EQ(let["shared"]["Character.horizontalPlayer"], 0) << "and letting go stops him";
}

}  // namespace
}  // namespace eg
