// Languages as data: the first start takes the system's language when it has a table, and a
// language is added with a table, a flag picture and a flag in the scene, without code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/asset_checker.h"
#include "menu_fixture.h"
#include "platform/assets/assets.h"
#include "platform/services/app.h"

namespace eg::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using FirstStartLanguage = MenuGame;

// Locales are tried in the player's order and the first with a table wins. Only the language part
// counts, in either case and with a dash or an underscore, so "RU_ru" finds Russian, while "de-DE"
// is passed over here for the "ru" behind it.
TEST_F(FirstStartLanguage, IsTheSystemsFirstLanguageThatHasATableElseEnglish) {
  struct Case { std::vector<std::string> locales; const char* expected; };
  const Case cases[] = {
      {{"ru-RU"}, "Russian"},
      {{"de-DE", "ru"}, "Russian"},   // the first the game speaks
      {{"RU_ru"}, "Russian"},
      {{"en-GB", "ru"}, "English"},
      {{"pt-BR", "fr"}, "English"},   // none spoken: the fallback
      {{}, "English"},
  };
  for (const auto& c : cases) {
    // The previous pass left a language in the store, and a stored one is kept, so without this
    // only the first case would ask the system.
    game().prefs().deleteKey("GameLanguage");
    game().app().setPreferredLocales(c.locales);
    open("Menu");
    EXPECT_EQ(prefs().getString("GameLanguage"), c.expected) << ::testing::PrintToString(c.locales);
    EXPECT_TRUE(shown("Language Message"));
    // The prompt is the same whichever language was picked, so a player who got the wrong one can
    // still read it.
    EXPECT_EQ(textOf("Language Message"), "LANGUAGE  ·  ЯЗЫК");
  }
  // A language once stored is the player's: the system's is not asked again.
  game().prefs().setString("GameLanguage", "English");
  game().app().setPreferredLocales({"ru"});
  open("Menu");
  EXPECT_EQ(prefs().getString("GameLanguage"), "English");
}

// Searches depth first and returns a pointer into the tree, or null if no object has the name.
// Adding to a list may move its elements, so look up again after a push instead of keeping a
// pointer to an element.
json* findObject(json& list, const std::string& name) {
  for (auto& o : list) {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      if (json* in = findObject(o["children"], name)) return in;
  }
  return nullptr;
}

// A copy of the assets with a German table and flag, nothing else changed.
struct GermanAssets {
  TempDir dir{"german"};
  GermanAssets() {
    fs::copy(EG_SOURCE_ASSETS, dir.path(), fs::copy_options::recursive);
    std::string err;
    json en = Assets::readJson(dir / "strings/en.json", err);
    // Starting from all the English texts keeps every key present; only the few lines the test
    // cares about are then changed. The locale "de" is what a system locale such as "de-AT" is
    // matched with.
    json de = {{"language", "German"}, {"locales", {"de"}}, {"texts", en["texts"]}};
    de["texts"]["language.name"] = "DEUTSCH";
    de["texts"]["menu.language"] = "SPRACHE";
    de["texts"]["caption.menu_play"] = "SPIELEN";
    de["texts"]["hud.level_completed"] = "LEVEL GESCHAFFT!";
    dir.write("strings/de.json", de.dump());
    // The new sprite name borrows the English flag's drawing, so no picture file has to be made.
    dir.write("sprites/german.sprites.json",
              R"({"sprites": {"menu_flag_de": {"svg": "menus/flag_en.svg", "size": [3.0, 2.0]}}})");
    json menu = Assets::readJson(dir / "scenes/Menu.json", err);
    // The scene file may be an object with an "objects" list or the bare list itself.
    json& objects = menu.is_object() ? menu["objects"] : menu;
    json* flags = findObject(objects, "Flags");
    // This is a copy, so the edits below leave the English flag as it was, while the pointer above
    // still leads into the scene.
    json flag = *findObject(objects, "English Flag");
    flag["name"] = "German Flag";
    flag["position"] = {6.2, -0.25};
    for (auto& c : flag["components"]) {
      if (c["type"] == "SpriteRenderer") c["sprite"] = "menu_flag_de";
      if (c["type"] == "Buttons") c["language"] = "German";
    }
    // The language is repeated in the children, in the choice mark and in the label's translator.
    // One left at English would mark or label the new flag wrongly.
    for (auto& child : flag["children"])
      for (auto& c : child["components"]) {
        if (c["type"] == "ChoiceMark") c["value"] = "German";
        if (c["type"] == "SimpleTranslator") c["language"] = "German";
      }
    (*flags)["children"].push_back(flag);
    // Three names in the prompt need a wider line.
    for (auto& c : (*findObject(objects, "Language Message"))["components"])
      if (c["type"] == "Text") c["size"] = {1500, 90};
    dir.write("scenes/Menu.json", menu.dump());
  }
};

TEST(AddedLanguage, IsATableAndAFlagAndTheGameSpeaksIt) {
  GermanAssets german;
  TempDir checkData("german-check");
  GameConfig cfg;
  cfg.assetsDir = german.dir.path();
  cfg.dataDir = checkData.path();
  // The assets are checked before the game plays them. The second call runs only if the first
  // finds a problem, to print the list.
  EXPECT_TRUE(checkAssets(cfg).problems.empty()) << ::testing::PrintToString(checkAssets(cfg).problems);

  TestGame game("german-game");
  GameConfig play;
  play.assetsDir = german.dir.path();
  game.start(play);
  // The locales must be set before the menu loads, because its first start reads them to choose
  // the language.
  game->app().setPreferredLocales({"de-AT"});
  ASSERT_TRUE(game->loadScene("Menu"));
  game->frames(2);
  SceneProbe probe(*game);
  EXPECT_EQ(game->prefs().getString("GameLanguage"), "German") << "a first start in Austria";
  // SPRACHE is the new table's "menu.language" and DEUTSCH its "language.name", so both words come
  // from data alone.
  EXPECT_EQ(probe.textOf("Language Message"), "LANGUAGE  ·  SPRACHE  ·  ЯЗЫК");
  EXPECT_EQ(probe.textOf("German Flag/Label"), "DEUTSCH");
  probe.tap("Russian Flag");
  EXPECT_EQ(probe.spriteOf("Play Button"), "menu_play@Russian");
  // The second half goes the other way, from a stored English to German by a tap on the new flag.
  // With a language stored the menu opens on its main page, so the settings have to be opened
  // first.
  game->prefs().setString("GameLanguage", "English");
  ASSERT_TRUE(game->loadScene("Menu"));
  game->frames(2);
  probe.tap("Settings Button");
  probe.tap("German Flag");
  EXPECT_EQ(game->prefs().getString("GameLanguage"), "German");
  EXPECT_EQ(probe.spriteOf("Play Button"), "menu_play@German");
}

}  // namespace
}  // namespace eg::test
