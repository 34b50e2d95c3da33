// Every screen of the menu and of Level 1 at the phone and tablet shapes, with and without a
// notch: each visible button and text lies inside the safe area, and no two buttons (nor two
// texts) overlap.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "platform/services/loop.h"
#include "platform/scene/scene.h"
#include "platform/scene/shared_state.h"
#include "support/layout_faults.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::test {
namespace {

// Crosses a table of screen shapes with a table of screens: each shape becomes a test of its own,
// which opens each screen in both languages in a new game and collects what layoutFaults finds. A
// screen is a scene and a function that taps its way to the view to be judged, so a further window
// needs just a further row in kScreens. Faults are added as non-fatal failures, so one run lists
// them all with screen, shape and language.
const ScreenShape kShapes[] = {
    {"4:3", 1440, 1080, {}},
    {"16:10", 1920, 1200, {}},
    {"16:9", 1920, 1080, {}},
    {"19.5:9", 2340, 1080, {}},
    {"20:9 notched", 2400, 1080, std::array<int, 4>{120, 0, 2160, 1080}},
    {"21:9", 2520, 1080, {}},
    {"4:3 notched", 1440, 1080, std::array<int, 4>{0, 60, 1440, 1020}},
};

// An open that does nothing means that the scene's first view is itself the one to judge.
struct Screen {
  const char* name;
  const char* scene;
  std::function<void(SceneProbe&, Game&)> open;   // from the scene's first frames
};

void tapNamed(SceneProbe& p, const char* name) { p.tap(name); }

// Each row starts in a new game, so it repeats the whole way: the keys page needs the settings and
// the further settings opened before it.
const Screen kScreens[] = {
    {"main page", "Menu", [](SceneProbe&, Game&) {}},
    {"level map", "Menu", [](SceneProbe& p, Game&) { tapNamed(p, "Play Button"); }},
    {"shop", "Menu", [](SceneProbe& p, Game&) { tapNamed(p, "Heroes Button"); }},
    {"settings", "Menu", [](SceneProbe& p, Game&) { tapNamed(p, "Settings Button"); }},
    {"more settings", "Menu", [](SceneProbe& p, Game&) { tapNamed(p, "Settings Button"); tapNamed(p, "More Settings Button"); }},
    {"keys and pad", "Menu", [](SceneProbe& p, Game&) {
       tapNamed(p, "Settings Button"); tapNamed(p, "More Settings Button"); tapNamed(p, "Keys Button"); }},
    {"reset question", "Menu", [](SceneProbe& p, Game&) { tapNamed(p, "Settings Button"); tapNamed(p, "Reset Button"); }},
    {"highscores", "Menu", [](SceneProbe& p, Game&) { tapNamed(p, "Highscores Button"); }},
    {"guide", "Menu", [](SceneProbe& p, Game&) { tapNamed(p, "Guide Button"); }},
    {"intro", "Intro", [](SceneProbe&, Game&) {}},
    {"level 1 start window", "Level_1", [](SceneProbe&, Game&) {}},
    {"level 1 playing", "Level_1", [](SceneProbe& p, Game&) { tapNamed(p, "Start Window/Ok Button"); }},
    {"level 1 paused", "Level_1", [](SceneProbe& p, Game&) { tapNamed(p, "Start Window/Ok Button"); tapNamed(p, "Quit Button Round"); }},
    {"level 1 exit question", "Level_1", [](SceneProbe& p, Game&) {
       tapNamed(p, "Start Window/Ok Button"); tapNamed(p, "Quit Button Round"); tapNamed(p, "Exit Button"); }},
    {"level 1 advertising window", "Level_1", [](SceneProbe& p, Game& g) {
       tapNamed(p, "Start Window/Ok Button");
       // No tap leads to this window here, so it is cloned from its template into the running
       // level and given two frames.
       g.scene().clone(p.templ("ad_window"), Vec3{0, 0, 0}, 0);
       g.frames(2); }},
};

class ScreenShapes : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(ScreenShapes, EveryButtonAndTextFitsAndNoButtonsOverlap) {
  const ScreenShape& shape = GetParam();
  for (const char* language : {"English", "Russian"}) {
    {
      for (const Screen& screen : kScreens) {
        // Must come before the game is built: static state left by the previous screen would
        // otherwise reach this one.
        resetSharedState();
        // Local to the loop body, so one screen's game is gone before the next is made.
        TestGame t("shapes");
        Game& g = startShaped(t, shape, language);
        // Ends the test for this shape, since without the scene there is nothing to measure.
        ASSERT_TRUE(g.loadScene(screen.scene));
        g.frames(2);
        SceneProbe probe(g);
        screen.open(probe, g);
        // Gives the view two frames after its last tap, so that the layout is measured as it
        // stands then and not in mid-change.
        g.frames(2);
        for (const std::string& f : layoutFaults(g))
          ADD_FAILURE() << screen.name << " at " << shape.name << " in " << language << ": " << f;
      }
    }
  }
}

// shapeTestName supplies the names because gtest accepts only letters, digits and underscores
// there, which "19.5:9" would break.
INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, ScreenShapes, ::testing::ValuesIn(kShapes), shapeTestName);

}  // namespace
}  // namespace eg::test
