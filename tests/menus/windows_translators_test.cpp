// The three translators and the language rule.
#include <gtest/gtest.h>

#include "menus/simple_translator.h"
#include "menus/windows_fixture.h"

namespace eg::test {
namespace {

// One translation: the object's name chooses the wording, the stored language its version.
struct LabelCase { const char* name; const char* language; const char* expected; };

// An empty or unknown language falls back to English, and a name without a wording, such as "Some
// Label", keeps the text it was given.
TEST_F(WindowsTest, TextLanguageLabelsFollowTheLanguageRule) {
  const LabelCase cases[] = {
      {"WinText", "English", "LEVEL COMPLETED!"},
      {"WinText", "Russian", "УРОВЕНЬ ПРОЙДЕН!"},
      {"WinText", "", "LEVEL COMPLETED!"},
      {"WinText", "German", "LEVEL COMPLETED!"},
      {"WinTextAsteroids", "Russian", "ПОЯС АСТЕРОИДОВ ПРОЙДЕН!"},
      {"EnemyInformation", "Russian", "ИНОПЛАНЕТЯНЕ"},
      {"EnemyInformationAnotherPlanet", "English", "ALIEN FORCES"},
      {"EnemyInformationInSpace", "Russian", "ИНОПЛАНЕТНЫЙ ФЛОТ"},
      {"EnemyInformationAsteroids", "English", "ASTEROID BELT"},
      {"GameOver", "Russian", "ИГРА ПРОИГРАНА!"},
      {"Some Label", "Russian", "scene text"},
  };
  for (const auto& c : cases) {
    prefs().setString("GameLanguage", c.language);
    Text& t = label(c.name, "TextLanguage");
    // The text is read only after a frame, because this label starts with the next one.
    game().frame();
    EXPECT_EQ(t.getText(), c.expected) << c.name << " in " << c.language;
  }
}

// No frame is run here: this translator writes its text as soon as it is added to an active
// object, and again at each switch-on.
TEST_F(WindowsTest, ChangePropertiesLanguageTranslatesEachTimeItIsShown) {
  const LabelCase cases[] = {
      {"Health", "Russian", "Здоровье"}, {"Shooting Rate", "Russian", "Скорость стрельбы"},
      {"Damage", "Russian", "Урон"}, {"Damage", "English", "Damage"}, {"Speed", "Russian", "scene text"}};
  for (const auto& c : cases) {
    prefs().setString("GameLanguage", c.language);
    Text& t = label(c.name, "ChangePropertiesLanguage");
    EXPECT_EQ(t.getText(), c.expected) << c.name << " in " << c.language;
  }
  // A language change shows the next time the label is switched on.
  prefs().setString("GameLanguage", "Russian");
  Text& t = label("Health", "ChangePropertiesLanguage");
  prefs().setString("GameLanguage", "English");
  // Storing another language does not touch a label already on screen; the old wording stays until
  // the label is switched off and on.
  EXPECT_EQ(t.getText(), "Здоровье");
  t.object().setActive(false);
  t.object().setActive(true);
  EXPECT_EQ(t.getText(), "Health");
}

// A language fixed on the component wins over the stored one. The "6.3" case also checks that the
// value is put into the wording, giving "6.3 / с".
TEST_F(WindowsTest, SimpleTranslatorShowsItsKeyInThePlayersLanguageEachTimeItIsShown) {
  struct Case { const char* language; const char* value; const char* fixed; const char* expected; };
  const Case cases[] = {
      {"Russian", "", "", "ГЕРОИ"},
      {"English", "", "", "HEROES"},
      {"", "", "", "HEROES"},
      {"Klingon", "", "", "HEROES"},
      {"English", "", "Russian", "ГЕРОИ"},   // a flag's own name, whatever the player chose
      {"Russian", "6.3", "", "6.3 / с"},
  };
  for (const auto& c : cases) {
    prefs().setString("GameLanguage", c.language);
    Text& t = label("Hint", "SimpleTranslator");
    auto* tr = t.object().getComponent<SimpleTranslator>();
    // The component was added by label() before it had a key, so the object is switched off and on
    // below to translate again with these fields in place.
    tr->key = *c.value ? "shop.per_second" : "shop.title";
    tr->value = c.value;
    tr->language = c.fixed;
    t.object().setActive(false);
    t.object().setActive(true);
    EXPECT_EQ(t.getText(), c.expected) << c.language << " " << c.value << " " << c.fixed;
  }
}

// A window opened again after a language switch in the same visit speaks the new language.
TEST_F(WindowsTest, TranslatorsFollowASwitchTheNextTimeTheyAreShown) {
  prefs().setString("GameLanguage", "English");
  Text& win = label("WinText", "TextLanguage");
  Text& hint = label("Hint", "SimpleTranslator");
  auto* tr = hint.object().getComponent<SimpleTranslator>();
  tr->key = "shop.title";
  // The comma joins both calls into the loop's single statement, so each label goes off and on
  // before the next one. No frame is needed for the new text.
  for (Text* t : {&win, &hint}) t->object().setActive(false), t->object().setActive(true);
  EXPECT_EQ(win.getText(), "LEVEL COMPLETED!");
  EXPECT_EQ(hint.getText(), "HEROES");
  prefs().setString("GameLanguage", "Russian");
  // Same objects, same key: only the stored language differs from the first round.
  for (Text* t : {&win, &hint}) t->object().setActive(false), t->object().setActive(true);
  EXPECT_EQ(win.getText(), "УРОВЕНЬ ПРОЙДЕН!");
  EXPECT_EQ(hint.getText(), "ГЕРОИ");
}

}  // namespace
}  // namespace eg::test
