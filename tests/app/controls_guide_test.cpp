// The controls guide of the first level speaks of the keyboard and the pad as well as of the
// on-screen buttons, in both languages, naming the keys and pad buttons the game binds by default;
// the labels over the on-screen buttons stay apart at every screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/language.h"
#include "menus/simple_translator.h"
#include "platform/input/input.h"
#include "platform/render/render.h"
#include "platform/scene/shared_state.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
#include "support/layout_faults.h"
#include "support/scene_probe.h"
#include "support/test_game.h"

namespace eg::test {
namespace {

TEST(ControlsGuide, NamesTheDefaultKeysAndPadButtonsInBothLanguages) {
  resetSharedState();
  TestGame t("controls-guide");
  Game& g = t.start();
  ASSERT_TRUE(g.loadScene("Level_1"));
  SceneProbe probe(g);
  const std::string key = probe.component<SimpleTranslator>("Guide 1/Page 1/Keys And Pad").key;
  ASSERT_FALSE(key.empty());
  // Jump, fire, fire up and pause by their first default key and pad button.
  const Key actions[] = {Key::Space, Key::Keypad0, Key::Keypad1, Key::Escape};
  for (const char* language : {"English", "Russian"}) {
    g.prefs().setString("GameLanguage", language);
    const std::string words = localText(g, key);
    EXPECT_NE(words, key) << language;
    for (Key a : actions) {
      const std::string pad = padButtonName(Input::defaultPads(a).at(0));
      EXPECT_NE(words.find(pad), std::string::npos) << language << ": the pad's " << pad;
      std::string k = scancodeName(Input::defaultKeys(a).at(0));
      if (k == "Escape") k = "Esc";
      if (k == "Space" && std::string(language) == "Russian") k = "пробел";
      EXPECT_NE(words.find(k), std::string::npos) << language << ": the key " << k;
    }
  }
}

// The key and caption labels over each on-screen button: side by side they keep a clear gap, and
// each stays clear of the label above or below it.
class ControlsGuideShapes : public ::testing::TestWithParam<ScreenShape> {};

TEST_P(ControlsGuideShapes, TheLabelsOverTheButtonsStayApartInBothLanguages) {
  constexpr float kGap = 48;   // px between two labels side by side at 1080 rows, twice their letters
  struct Label { std::string name; float x, y, w, h; };
  for (const char* language : {"English", "Russian"}) {
    resetSharedState();
    TestGame t("controls-guide-shapes");
    Game& g = startShaped(t, GetParam(), language);
    ASSERT_TRUE(g.loadScene("Level_1"));
    SceneProbe probe(g);
    g.frames(2);
    probe.object("Guide 1").setActive(true);
    g.frames(2);
    std::vector<Label> labels;
    for (const Renderer::Laid& l : g.renderer()->layout()) {
      if (l.kind != Renderer::LaidKind::Text || !l.object->parent() || !l.object->parent()->parent()) continue;
      const GameObject* marker = l.object->parent();
      if (marker->parent()->name() != "Page 1" || (l.object->name() != "Keys" && l.object->name() != "Caption")) continue;
      labels.push_back({marker->name() + "/" + l.object->name(), l.x, l.y, l.w, l.h});
    }
    ASSERT_EQ(labels.size(), 10u) << language;
    for (size_t i = 0; i < labels.size(); ++i)
      for (size_t j = i + 1; j < labels.size(); ++j) {
        const Label& a = labels[i];
        const Label& b = labels[j];
        const float dx = std::max(a.x, b.x) - std::min(a.x + a.w, b.x + b.w);
        const float dy = std::max(a.y, b.y) - std::min(a.y + a.h, b.y + b.h);
        EXPECT_TRUE(dx >= kGap || dy >= kGap / 3)
            << language << ": \"" << a.name << "\" and \"" << b.name << "\" are " << std::max(dx, dy) << " px apart";
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ControlsGuideShapes,
                         ::testing::Values(ScreenShape{"4:3", 1440, 1080, {}}, ScreenShape{"16:9", 1920, 1080, {}},
                                           ScreenShape{"20:9", 2400, 1080, {}}, ScreenShape{"21:9", 2560, 1080, {}}),
                         shapeTestName);

}  // namespace
}  // namespace eg::test
