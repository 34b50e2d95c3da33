// The real program, headless from an empty store: language, Play, the whole intro, level 1's entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The program runs as a process of its own, so the test sees only its exit status and the two
// state dumps: one taken at the map, one at exit.
TEST(MenuBinary, FirstStartThroughTheIntroToLevelOne) {
  const eg::test::TempDir dir("menus_binary");
  fs::create_directories(dir / "data");
  const fs::path script = dir / "first_start.txt";
  const fs::path dump = dir / "after.json";
  const fs::path atMap = dir / "map.json";
  // The stream is a temporary, so the script is flushed and closed at the end of this statement,
  // before the program reads it. Four taps on the arrow walk pages 1 to 5 and the fifth ends the
  // story, which unlocks "Two Button".
  std::ofstream(script) << "# first start: the language, the map, the intro, then level 1\n"
                           "0.2 tap \"English Flag\"\n"
                           "+0.2 tap \"Play Button\"\n"
                           "+0.2 tap \"One Button\"\n"
                           "+0.1 await \"Right Arrow\" 10\n"
                           "+0.3 tap \"Right Arrow\"\n"
                           "+0.3 tap \"Right Arrow\"\n"
                           "+0.3 tap \"Right Arrow\"\n"
                           "+0.3 tap \"Right Arrow\"\n"
                           "+0.3 tap \"Right Arrow\"\n"
                           "+0.1 await \"Two Button\" 10\n"
                           "+0.3 dump " + atMap.string() + "\n"
                           "+0.1 tap \"Two Button\"\n";
  // The two SDL variables let it run without a display or a sound device. Both output streams go
  // to the log in the temporary directory.
  const std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + EG_BINARY +
                          " --headless --data-dir " + (dir / "data").string() + " --script " + script.string() +
                          " --dump-state " + dump.string() + " > " + (dir / "log.txt").string() + " 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  std::ifstream m(atMap);
  ASSERT_TRUE(m.good()) << "no dump at the map";
  nlohmann::json map = nlohmann::json::parse(m);
  // The object isn't const, so operator[] gives null for a missing key and the comparison fails as
  // a normal check.
  EXPECT_EQ(map["scene"], "Menu");
  EXPECT_EQ(map["prefs"]["Progress"], 2);
  EXPECT_EQ(map["prefs"]["GameLanguage"], "English");
  EXPECT_EQ(map["prefs"]["Selected"], "Character_1");
  EXPECT_EQ(map["prefs"]["Credits"], 0);
  // The stored NewSession and the shared isNewSession are separate values: Play wrote the first,
  // the end of the intro cleared the second.
  EXPECT_EQ(map["prefs"]["NewSession"], 1);
  EXPECT_EQ(map["shared"]["PageOfMenuSelection.isNewSession"], false);

  std::ifstream a(dump);
  ASSERT_TRUE(a.good()) << "no dump at exit";
  nlohmann::json end = nlohmann::json::parse(a);
  // Tapping "Two Button" sets these values before its scene loads, so they hold whichever scene is
  // expected below.
  EXPECT_EQ(end["shared"]["Scenario_1.lives"], 100);
  EXPECT_EQ(end["shared"]["Character.lives"], 100);
  EXPECT_EQ(end["shared"]["LevelPause.isPlaying"], true);
  // Level 1 when it exists; otherwise the menu stays, its map usable.
  const fs::path level1 = fs::path(EG_TEST_FIXTURES).parent_path().parent_path() / "assets/scenes/Level_1.json";
  EXPECT_EQ(end["scene"], fs::exists(level1) ? "Level_1" : "Menu");
}

}  // namespace
