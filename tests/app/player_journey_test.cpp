// A new player's whole road through the real program: first start, the intro, level 1 won by the
// autopilot, the video that doubles the coins, the map again, and a hero bought and selected.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/app_test_support.h"

namespace eg {
namespace {

using test::quoted;

TEST(PlayerJourney, FromAnEmptyStoreToASecondHero) {
  test::TempDir dir("journey");
  const auto bought = dir / "bought.json";
  auto script = dir.write("journey.txt",
                          std::string(test::kFirstStartThroughTheIntro) +
                          "+0.3 tap \"Two Button\"\n"
                          "+0 await \"Play Ad Button\" 200\n"
                          "+0.3 tap \"Play Ad Button\"\n"
                          "+0 await \"Back Button\" 30\n"
                          "+0.3 tap \"Back Button\"\n"
                          "+0.5 tap \"Heroes Button\"\n"
                          "+1 tap \"Buy Character_2\"\n"
                          "+1 dump " + bought.string() + "\n"
                          // Hero 2's card waits half under the window's edge: slide it in first.
                          "+0.3 touch 0 down 0.7 0.5\n"
                          "+0.05 touch 0 move 0.46 0.5\n"
                          "+0.05 touch 0 move 0.22 0.5\n"
                          "+0.05 touch 0 up 0.22 0.5\n"
                          "+0.6 tap \"Select Character_2\"\n"
                          "+1.2 dump " + (dir / "unused.json").string() + "\n");
  // Seed 2: the autopilot leaves level 1 with 4 coins, so the window is offered.
  auto run = test::runBinary("--headless --autoplay --seed 2 --data-dir " + quoted(dir / "data") +
                             " --pref Credits=15 --script " + quoted(script) + " --dump-state " +
                             quoted(dir / "end.json"));
  ASSERT_EQ(run.code, 0) << run.output;
  auto atPurchase = nlohmann::json::parse(test::readFile(bought), nullptr, false);
  auto end = nlohmann::json::parse(test::readFile(dir / "end.json"), nullptr, false);
  ASSERT_TRUE(atPurchase.is_object() && end.is_object()) << run.output;
  EXPECT_EQ(end["scene"], "Menu");
  EXPECT_EQ(end["prefs"]["Progress"], 3);
  EXPECT_EQ(end["prefs"]["GameLanguage"], "English");
  const int coins = end["shared"]["AdButtons.count"].get<int>();
  EXPECT_GE(coins, 3);
  // 15 + the coins twice, less hero 2's price.
  EXPECT_EQ(atPurchase["prefs"]["Credits"].get<int>() + 20, 15 + 2 * coins);
  EXPECT_TRUE(atPurchase["prefs"].contains("Character_2"));
  EXPECT_EQ(atPurchase["prefs"]["Selected"], "Character_1");
  EXPECT_EQ(end["prefs"]["Selected"], "Character_2");
}

}  // namespace
}  // namespace eg
