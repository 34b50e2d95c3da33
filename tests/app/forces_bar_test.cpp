// Every level's forces bar is the one framed template: its foe's own name in the player's language,
// and at every screen shape clear of the lives and bullets row, the assist mark, the pause button
// and, in the final level, the king's crowned head.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/language.h"
#include "menus/simple_translator.h"
#include "menus/state/page_of_menu_selection.h"
#include "platform/render/render.h"
#include "platform/render/ui.h"
#include "platform/scene/shared_state.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "support/layout_faults.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::test {
namespace {

// Loads every level of kLevels in English and Russian and checks its forces bar in two ways. The
// first test reads the scene's components: the frame's sprite, the slider, the name's key and the
// words shown. The second takes the rectangles the renderer laid out and compares them with the
// screen's edges and the neighbouring pieces, once for each shape in kShapes. Both start a new
// game for each level and language, after resetting the shared state and clearing the guide flags,
// which outlive a game. A level added to the table is therefore covered by both.
struct BarLevel {
  const char* scene;
  const char* canvas;   // the bar's canvas
  const char* key;      // the foe's name
  std::vector<const char*> clearOf = {};   // scene pictures the bar must leave uncovered
};
// Canvas paths start at the scene's root, and the final level's canvas lies under "UI". Rows
// without a clearOf list get an empty one, so their bar is checked against the HUD row alone.
const BarLevel kLevels[] = {
    {"Level_1", "Scenario Canvas", "hud.alien_forces"},
    {"Level_2", "Scenario Canvas", "hud.alien_forces"},
    {"Level_3", "Scenario Canvas", "hud.mothership"},
    {"Level_4", "Scenario Canvas", "hud.big_robot"},
    {"Level_5", "Scenario Canvas", "hud.robot_attack"},
    {"Level_6", "Scenario Canvas", "hud.asteroid_belt"},
    {"Level_7", "Scenario Canvas", "hud.alien_fleet"},
    {"Level_8", "Scenario Canvas", "hud.alien_forces"},
    {"Final", "UI/Scenario Canvas", "hud.leader", {"Head"}},
};

// All shapes have 1080 rows and differ only in width. The first test takes the 16:9 one by index,
// as kShapes[1], so the order matters.
const ScreenShape kShapes[] = {
    {"4:3", 1440, 1080, {}},
    {"16:9", 1920, 1080, {}},
    {"21:9", 2560, 1080, {}},
};

// The HUD pieces the bar sits beside; a missing one is simply not checked.
const char* const kHudRow[] = {"Lives Icon", "Lives Text", "Bullets Icon", "Bullets Text", "Assist Mark",
                               "Quit Button Round", "Quit Button Round Space"};

// A corner and a size in screen pixels, as the renderer's layout gives them.
struct Rect4 { float x, y, w, h; };
// The comparisons are strict, so rectangles that only touch do not overlap. With a from x 0 to
// 100, a b starting at x 100 is clear (100 < 100 is false), while one starting at 99 overlaps if
// their rows cross too.
bool overlap(const Rect4& a, const Rect4& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The flags are static, so they keep their values from one Game to the next. Call this after
// resetSharedState(), so that the reset cannot undo it.
void seeAllGuides() {
  using M = state::PageOfMenuSelection;
  for (auto* flag : {&M::isNewSession_2, &M::isNewSession_3, &M::isNewSession_4, &M::isNewSession_6,
                     &M::isNewSession_7, &M::isNewSession_8})
    *flag = false;
}

TEST(ForcesBar, EveryLevelPlacesTheOneFramedBarWithItsFoesName) {
  for (const BarLevel& level : kLevels) {
    for (const char* language : {"English", "Russian"}) {
      resetSharedState();
      seeAllGuides();
      TestGame t("forces-bar");
      Game& g = startShaped(t, kShapes[1], language);
      ASSERT_TRUE(g.loadScene(level.scene)) << level.scene;
      // Gives the scene's own code half a second, at 60 frames a second, to settle before anything
      // is read.
      g.frames(30);
      SceneProbe probe(g);
      const std::string canvas = level.canvas;
      const auto& frame = probe.component<Image>(canvas + "/Health Bar Frame");
      // Has to stop the test here, since the next line reads through the pointer.
      ASSERT_NE(frame.sprite, nullptr) << level.scene;
      EXPECT_EQ(frame.sprite->name, "hud_bar_frame") << level.scene;
      // Only the slider's presence is tested: the lookup must return without throwing.
      EXPECT_NO_THROW(probe.component<Slider>(canvas + "/Health Bar")) << level.scene;
      EXPECT_EQ(probe.component<SimpleTranslator>(canvas + "/Forces Name").key, level.key) << level.scene;
      // The right key alone does not prove the right words, so the text on screen is compared with
      // what the key gives in the current language.
      EXPECT_EQ(probe.textOf(canvas + "/Forces Name"), localText(g, level.key)) << level.scene << " in " << language;
    }
  }
  // The king is no mere force: his name is his own in both languages.
  resetSharedState();
  TestGame t("forces-bar-king");
  Game& g = t.start();
  for (const char* language : {"English", "Russian"}) {
    g.prefs().setString("GameLanguage", language);
    EXPECT_NE(localText(g, "hud.leader"), localText(g, "hud.alien_forces")) << language;
    // A raw key shown in place of a translation would pass the comparison above, so it is ruled
    // out separately.
    EXPECT_NE(localText(g, "hud.leader"), "hud.leader") << language;
  }
}

class ForcesBarShapes : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(ForcesBarShapes, TheBarLeavesTheHudRowAndTheKingsCrownClear) {
  const ScreenShape& shape = GetParam();
  for (const BarLevel& level : kLevels) {
    for (const char* language : {"English", "Russian"}) {
      resetSharedState();
      seeAllGuides();
      TestGame t("forces-bar-shapes");
      Game& g = startShaped(t, shape, language);
      g.prefs().setInt("Assist", 1);   // its mark shows in the HUD row
      ASSERT_TRUE(g.loadScene(level.scene)) << level.scene;
      g.frames(30);
      SceneProbe probe(g);
      // The widest count a player reaches.
      if (GameObject* bullets = probe.find("Level Canvas/Bullets Text")) bullets->getComponent<Text>()->setText("9999");
      // The loop below recognises these two objects by pointer, so another object of the same name
      // is not taken for the bar.
      const GameObject* bar = probe.find(std::string(level.canvas) + "/Health Bar Frame");
      const GameObject* name = probe.find(std::string(level.canvas) + "/Forces Name");
      ASSERT_TRUE(bar && name) << level.scene;
      std::vector<std::pair<const GameObject*, Rect4>> ours, others;
      for (const Renderer::Laid& l : g.renderer()->layout()) {
        const Rect4 r{l.x, l.y, l.w, l.h};
        // The bar's own parts go to `ours` and skip the name checks, so the frame and the name are
        // never compared with each other.
        if (l.object == bar || l.object == name) { ours.push_back({l.object, r}); continue; }
        // Neighbours are matched by name alone, wherever they sit in the scene, so a level may
        // keep its HUD under a different parent.
        for (const char* n : kHudRow)
          if (l.object->name() == n) others.push_back({l.object, r});
        for (const char* n : level.clearOf)
          if (l.object->name() == n) others.push_back({l.object, r});
      }
      // Without this count a hidden frame or name would leave the loops below with less to
      // compare, and the test would pass unnoticed.
      ASSERT_EQ(ours.size(), 2u) << level.scene << ": the bar's frame and name are drawn";
      // Some HUD pieces may be absent from a level, but fewer than four neighbours would make the
      // overlap check nearly empty.
      EXPECT_GE(others.size(), 4u) << level.scene;
      for (auto& [mine, a] : ours) {
        // Reaching the edge is allowed: at 4:3 a right side of exactly 1440 is still on the
        // screen.
        EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= float(shape.w) && a.y + a.h <= float(shape.h))
            << level.scene << " at " << shape.name << ": \"" << mine->name() << "\" leaves the screen";
        for (auto& [other, b] : others)
          EXPECT_FALSE(overlap(a, b)) << level.scene << " at " << shape.name << " in " << language << ": \""
                                      << mine->name() << "\" (x " << a.x << " to " << a.x + a.w << ") covers \""
                                      << other->name() << "\" (x " << b.x << " to " << b.x + b.w << ")";
      }
    }
  }
}

// Each shape becomes a test of its own, so a failure names its shape. With nine levels in two
// languages, a full pass starts 18 games for each shape, 54 in all.
INSTANTIATE_TEST_SUITE_P(Shapes, ForcesBarShapes, ::testing::ValuesIn(kShapes), shapeTestName);

}  // namespace
}  // namespace eg::test
