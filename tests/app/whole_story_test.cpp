// The whole story on one store, through the real program: the first start and the intro, then
// every level in the map's order won by the autopilot, "Progress" climbing from 2 to 12, and the
// final level's movie ending on the menu's level map.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/app_test_support.h"

namespace eg {
namespace {

using test::quoted;

TEST(WholeStory, FromTheIntroThroughTheFinalLevelOnOneStore) {
  test::TempDir dir("story");
  const auto data = dir / "data";
  auto intro = dir.write("intro.txt", test::kFirstStartThroughTheIntro);
  auto run = test::runBinary("--headless --seconds 20 --data-dir " + quoted(data) + " --script " + quoted(intro) +
                             " --dump-state " + quoted(dir / "intro.json"));
  ASSERT_EQ(run.code, 0) << run.output;
  auto state = nlohmann::json::parse(test::readFile(dir / "intro.json"), nullptr, false);
  ASSERT_TRUE(state.is_object()) << run.output;
  ASSERT_EQ(state["prefs"]["Progress"], 2);

  const char* levels[] = {"Level_1", "Level_2", "Level_3", "Level_4", "Level_5",
                          "Level_6", "Level_7", "Level_8", "Level_9", "Final"};
  int progress = 2;
  for (const char* level : levels) {
    const auto dump = dir / (std::string(level) + ".json");
    run = test::runBinary(std::string("--headless --autoplay --seed 3 --seconds 240 --scene ") + level +
                          " --data-dir " + quoted(data) + " --dump-state " + quoted(dump));
    ASSERT_EQ(run.code, 0) << level << "\n" << run.output;
    state = nlohmann::json::parse(test::readFile(dump), nullptr, false);
    ASSERT_TRUE(state.is_object()) << level;
    EXPECT_EQ(state["prefs"]["Progress"], ++progress) << level;
  }
  // The movie is over and the menu opened on its level map.
  EXPECT_EQ(state["scene"], "Menu");
  EXPECT_EQ(state["shared"]["PageOfMenuSelection.isNewSession"], false);
}

}  // namespace
}  // namespace eg
