// Every scene's screens (the menu's pages, the intro, each level's guide or start window, its play
// with the hero pushed to both edges, its pause) at the tablet, phone and notched shapes in both
// languages: each visible button, text and HUD picture lies inside the safe area, the hero inside
// the picture, no two buttons (nor two texts) overlap, no button hides the HUD and no text runs
// half over a HUD picture.
//
// One game per shape and language walks through all of them: a scene is loaded once for its
// screens, each screen opened from the one before.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/state/character.h"
#include "menus/state/page_of_menu_selection.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/scene/shared_state.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "support/layout_faults.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::test {
namespace {

using Open = std::function<void(SceneProbe&, Game&)>;

struct Screen {
  const char* name;
  Open open;            // from the screen before it (the scene's first frames for the first)
  bool inPlay = false;  // the hero is on the street or in flight (not in an opening shot)
};

struct Walk {
  const char* scene;
  bool guidesSeen;   // false: the first visit of a run, with its guide, start window or opening
  std::vector<Screen> screens;
};

// Taps an object that must be on the screen: a tap on a hidden one would land on whatever is there.
void tap(SceneProbe& p, const char* name) {
  ASSERT_TRUE(p.active(name)) << "\"" << name << "\" is not on the screen to be tapped";
  p.tap(name);
}
Open taps(std::vector<const char*> names, int framesAfter = 2) {
  return [names, framesAfter](SceneProbe& p, Game& g) {
    for (const char* n : names) {
      tap(p, n);
      if (::testing::Test::HasFatalFailure()) return;
    }
    g.frames(framesAfter);
  };
}
Open runFor(int frames) {
  return [frames](SceneProbe&, Game& g) { g.frames(frames); };
}
// Holds a direction button long enough to cross the street to its wall; the street's enemies
// must not end the walk first, and the HUD shows his own lives again after it.
Open hold(const char* button) {
  return [button](SceneProbe& p, Game& g) {
    const int lives = state::Character::lives;
    state::Character::lives = 1000000;
    const Vec2 at = p.screenOf(button);
    g.input().fingerDown(3, at);
    g.frames(300);
    g.input().fingerUp(3, at);
    state::Character::lives = lives;
    g.frames(2);
    ASSERT_NE(p.find("Player"), nullptr) << "the hero walked";
  };
}

const Screen kToRight{"hero at the right edge", hold("Right Button"), true};
const Screen kToLeft{"hero at the left edge", hold("Left Button"), true};

const std::vector<Walk>& walks() {
  static const std::vector<Walk> kWalks = {
      {"Menu", true, {{"main page", runFor(2)}}},
      {"Menu", true, {{"level map", taps({"Play Button"})}}},
      {"Menu", true, {{"shop", taps({"Heroes Button"})}}},
      {"Menu", true, {{"settings", taps({"Settings Button"})},
                      {"more settings", taps({"More Settings Button"})},
                      {"keys and pad", taps({"Keys Button"})}}},
      {"Menu", true, {{"reset question", taps({"Settings Button", "Reset Button"})}}},
      {"Menu", true, {{"highscores", taps({"Highscores Button"})}}},
      {"Menu", true, {{"guide", taps({"Guide Button"})}}},
      {"Intro", true, {{"first page", runFor(2)}}},
      {"Level_1", false, {{"start window", runFor(2)},
                          {"playing", taps({"Start Window/Ok Button"}), true},
                          {"paused", taps({"Quit Button Round"})},
                          {"exit question", taps({"Exit Button"})}}},
      {"Level_1", false, {{"advertising window", [](SceneProbe& p, Game& g) {
                             taps({"Start Window/Ok Button"})(p, g);
                             g.scene().clone(p.templ("ad_window"), Vec3{0, 0, 0}, 0);
                             g.frames(2);
                           }}}},
      {"Level_2", false, {{"guide", runFor(2)}}},
      {"Level_2", true, {{"playing", runFor(90), true}, kToRight, kToLeft}},
      {"Level_3", false, {{"guide", runFor(2)}}},
      {"Level_3", true, {{"playing", runFor(90), true}, kToRight, kToLeft}},
      {"Level_4", false, {{"guide", runFor(2)}}},
      {"Level_4", true, {{"playing", runFor(90), true}, kToRight, kToLeft}},
      {"Level_5", true, {{"playing", runFor(90), true}, kToRight, kToLeft}},
      {"Level_6", false, {{"guide", runFor(2)}}},
      {"Level_6", true, {{"playing", runFor(90), true}, {"paused", taps({"Quit Button Round Space"}, 90)}}},
      {"Level_7", true, {{"playing", runFor(90), true}}},
      {"Level_8", false, {{"opening", runFor(2)}}},
      {"Level_8", true, {{"playing", runFor(90), true}, kToRight, kToLeft}},
      {"Level_9", false, {{"guide", runFor(2)}}},
      {"Level_9", true, {{"playing", runFor(90), true}, kToRight}},   // no wall on the left: the abyss
      {"Final", true, {{"playing", runFor(90), true}, kToRight, kToLeft}},
      {"Challenges", false, {{"start window", runFor(2)},
                             {"playing", taps({"Start Window/OK Button"}, 90), true},
                             kToRight, kToLeft}},
  };
  return kWalks;
}

void seeAllGuides() {
  using M = state::PageOfMenuSelection;
  for (auto* flag : {&M::isNewSession_2, &M::isNewSession_3, &M::isNewSession_4, &M::isNewSession_6,
                     &M::isNewSession_7, &M::isNewSession_8})
    *flag = false;
}

struct Case {
  ScreenShape shape;
  const char* language;
  const char* code;   // for the messages
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.shape.w << "x" << c.shape.h << " " << c.shape.name << " " << c.code; }

std::vector<Case> cases() {
  const ScreenShape shapes[] = {
      {"4:3", 1440, 1080, {}},
      {"4:3 notched", 1440, 1080, std::array<int, 4>{0, 60, 1440, 1020}},
      {"16:10", 1920, 1200, {}},
      {"16:9", 1920, 1080, {}},
      {"19.5:9", 2340, 1080, {}},
      {"20:9", 2400, 1080, {}},
      {"20:9 notched", 2400, 1080, std::array<int, 4>{120, 0, 2160, 1080}},
      {"21:9", 2560, 1080, {}},
  };
  std::vector<Case> out;
  for (const ScreenShape& s : shapes) {
    out.push_back({s, "English", "en"});
    out.push_back({s, "Russian", "ru"});
  }
  return out;
}

class ScreenShapes : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenShapes, EveryButtonTextAndTheHeroFitAndNothingOverlaps) {
  const Case& c = GetParam();
  resetSharedState();
  TestGame t("shapes");
  Game& g = startShaped(t, c.shape, c.language);
  g.prefs().setInt("NewChallenge", 1);   // as after the menu's play button: the start window shows
  const auto firstPrefs = g.prefs().values();
  SceneProbe probe(g);
  for (const Walk& walk : walks()) {
    // The scene before goes first, so nothing it does on leaving reaches the next one's state.
    g.emptyScene();
    resetSharedState();
    if (walk.guidesSeen) seeAllGuides();
    g.prefs().replaceAll(firstPrefs);
    g.time().setTimeScale(1);   // as the loader leaves it (a window of the scene before froze it)
    ASSERT_TRUE(g.loadScene(walk.scene)) << walk.scene;
    g.frames(2);
    for (const Screen& screen : walk.screens) {
      const std::string where = std::string(walk.scene) + " " + std::to_string(c.shape.w) + "x" +
                                std::to_string(c.shape.h) + (c.shape.safe ? " notched" : "") + " " + c.code +
                                ", " + screen.name;
      {
        SCOPED_TRACE(where);
        screen.open(probe, g);
      }
      if (HasFatalFailure()) return;
      for (const std::string& f : layoutFaults(g, screen.inPlay && state::Character::lives > 0))
        ADD_FAILURE() << where << ": " << f;
    }
  }
  resetSharedState();
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, ScreenShapes, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return shapeTestName({info.param.shape, info.index}) + "_" + info.param.code;
                         });

}  // namespace
}  // namespace eg::test
