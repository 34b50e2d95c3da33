// The controls guide of the first level speaks of the keyboard and the pad as well as of the
// on-screen buttons, in both languages, naming the keys and pad buttons the game binds by default.
#include <gtest/gtest.h>

#include <string>

#include "core/language.h"
#include "menus/simple_translator.h"
#include "platform/input/input.h"
#include "platform/scene/shared_state.h"
#include "platform/services/loop.h"
#include "platform/store/prefs.h"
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

}  // namespace
}  // namespace eg::test
