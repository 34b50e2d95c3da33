// Every level's screens beyond the first (its guide or start window, its play, the space pause)
// at the tablet, phone and notched shapes in both languages: each visible button and text lies
// inside the safe area, no two buttons (nor two texts) overlap, and no button hides the HUD.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "menus/state/page_of_menu_selection.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "platform/scene/shared_state.h"
#include "support/layout_faults.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::test {
namespace {

const ScreenShape kShapes[] = {
    {"4:3", 1440, 1080, {}},
    {"16:9", 1920, 1080, {}},
    {"20:9 notched", 2400, 1080, std::array<int, 4>{120, 0, 2160, 1080}},
    {"21:9", 2520, 1080, {}},
};

struct LevelScreen {
  const char* name;
  const char* scene;
  bool guidesSeen;            // false: the first visit of a run, with its guide or opening
  const char* tap = nullptr;  // then tapped, and the level left to run a moment
};
const LevelScreen kScreens[] = {
    {"level 2 guide", "Level_2", false},
    {"level 2 playing", "Level_2", true},
    {"level 3 guide", "Level_3", false},
    {"level 3 playing", "Level_3", true},
    {"level 4 guide", "Level_4", false},
    {"level 4 playing", "Level_4", true},
    {"level 5 playing", "Level_5", true},
    {"level 6 guide", "Level_6", false},
    {"level 6 playing", "Level_6", true},
    {"level 6 paused", "Level_6", true, "Quit Button Round Space"},
    {"level 7 playing", "Level_7", true},
    {"level 8 opening", "Level_8", false},
    {"level 8 playing", "Level_8", true},
    {"level 9 guide", "Level_9", false},
    {"level 9 playing", "Level_9", true},
    {"final playing", "Final", true},
    {"challenges start window", "Challenges", false},
    {"challenges playing", "Challenges", false, "Start Window/OK Button"},
};

void seeAllGuides() {
  using M = state::PageOfMenuSelection;
  for (auto* flag : {&M::isNewSession_2, &M::isNewSession_3, &M::isNewSession_4, &M::isNewSession_6,
                     &M::isNewSession_7, &M::isNewSession_8})
    *flag = false;
}

class LevelScreenShapes : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(LevelScreenShapes, EveryButtonAndTextFitsAndNoButtonsOverlap) {
  const ScreenShape& shape = GetParam();
  for (const char* language : {"English", "Russian"}) {
    for (const LevelScreen& screen : kScreens) {
      resetSharedState();
      if (screen.guidesSeen) seeAllGuides();
      TestGame t("level-shapes");
      Game& g = startShaped(t, shape, language);
      g.prefs().setInt("NewChallenge", 1);   // as after the menu's play button: the start window shows
      ASSERT_TRUE(g.loadScene(screen.scene)) << screen.scene;
      g.frames(2);
      SceneProbe probe(g);
      if (screen.tap) probe.tap(screen.tap);
      g.frames(screen.guidesSeen || screen.tap ? 90 : 2);
      for (const std::string& f : layoutFaults(g))
        ADD_FAILURE() << screen.name << " at " << shape.name << " in " << language << ": " << f;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, LevelScreenShapes, ::testing::ValuesIn(kShapes), shapeTestName);

}  // namespace
}  // namespace eg::test
