// The asset checker holds the string tables to the scenes and code that show them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/asset_checker.h"
#include "app_test_support.h"

namespace eg {
namespace {

bool has(const std::vector<std::string>& problems, const std::string& start) {
  return std::any_of(problems.begin(), problems.end(), [&](const std::string& p) { return p.rfind(start, 0) == 0; });
}

// Two small tables and a scene: each fault is one named problem; the rest of the game's keys,
// which this folder does not show, are reported as missing from its tables, and nothing else.
TEST(TextCheck, NamesAMissingKeyAnUnusedKeyAnUnknownKeyAndATextTooBigForItsBox) {
  test::TempDir assets("texts"), data("texts-data");
  for (auto* d : {"scenes", "strings", "sprites"}) std::filesystem::create_directories(assets / d);
  assets.write("settings.json", R"({"firstScene": "s"})");
  assets.write("strings/en.json", R"({"language": "English", "fallback": true, "texts": {
      "title": "HEROES", "story": "A story far too long for the little box it is given here",
      "button": "PLAY", "spare": "never shown"}})");
  assets.write("strings/xx.json", R"({"language": "Xish", "texts": {
      "title": "XEROES", "story": "X", "spare": "x"}})");
  assets.write("sprites/a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='3'/>");
  assets.write("sprites/s.sprites.json", R"({"sprites": {"play": {"svg": "a.svg", "size": [3, 1], "caption": {"key": "button"}},
                                                          "lost": {"svg": "a.svg", "size": [3, 1], "caption": {"key": "nothing"}},
                                                          "small": {"svg": "a.svg", "size": [1, 0.5], "caption": {"key": "story"}}}})");
  assets.write("scenes/s.json", R"({"objects": [
      {"name": "Title", "components": [{"type": "Text", "fontSize": 40, "size": [400, 60]},
                                       {"type": "SimpleTranslator", "key": "title"}]},
      {"name": "Story", "components": [{"type": "Text", "fontSize": 40, "size": [300, 60]},
                                       {"type": "SimpleTranslator", "key": "story"}]},
      {"name": "Typo", "components": [{"type": "Text"}, {"type": "SimpleTranslator", "key": "titel"}]},
      {"name": "Button", "components": [{"type": "SpriteRenderer", "sprite": "play"}]}]})");
  GameConfig cfg;
  cfg.assetsDir = assets.path();
  cfg.dataDir = data.path();
  const std::vector<std::string> problems = checkAssets(cfg).problems;

  const char* expected[] = {
      "strings/xx.json: /texts/button: missing in Xish",
      "strings/en.json: /texts/spare: no scene or code shows this key",
      "scenes/s.json: Typo: key \"titel\" is in no string table",
      "sprites: lost: caption key \"nothing\" is in no string table",
      "scenes/s.json: Story: \"story\" in English takes ",
      "sprites: small: caption \"story\" in English takes ",
  };
  for (const char* want : expected) EXPECT_TRUE(has(problems, want)) << want << "\n" << ::testing::PrintToString(problems);
  EXPECT_FALSE(has(problems, "scenes/s.json: Story: \"story\" in Xish")) << "a short text fits";
  EXPECT_FALSE(has(problems, "scenes/s.json: Title")) << "a text that fits is no problem";
  for (auto& p : problems) {
    const bool known = std::any_of(std::begin(expected), std::end(expected), [&](const char* w) { return p.rfind(w, 0) == 0; });
    const bool codeKey = p.rfind("code shows \"", 0) == 0;
    EXPECT_TRUE(known || codeKey) << p;
  }
}

// A window's texts keep clear of its panel's frame and of each other, in every language: a title
// on the frame, a hint whose longer translation reaches up to its title, and a label running into
// a value below it are named; texts shown in turn, texts off the panel and a roomy window are not.
TEST(TextCheck, NamesATextThatTouchesItsPanelOrTheTextAboveIt) {
  test::TempDir assets("padding"), data("padding-data");
  for (auto* d : {"scenes", "strings", "sprites"}) std::filesystem::create_directories(assets / d);
  assets.write("settings.json", R"({"firstScene": "s"})");
  assets.write("strings/en.json", R"({"language": "English", "fallback": true, "texts": {
      "title": "TITLE", "hint": "One short line", "label": "Label", "value": "12"}})");
  assets.write("strings/xx.json", R"({"language": "Xish", "texts": {
      "title": "XITLE", "hint": "A much longer line of words that wraps onto three lines at this width",
      "label": "Xabel", "value": "12"}})");
  assets.write("sprites/a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='3'/>");
  assets.write("sprites/s.sprites.json", R"({"sprites": {"panel": {"svg": "a.svg", "size": [8, 5]}}})");
  // Each window: a panel 8 x 5 units about its centre, texts placed in units from its centre.
  auto text = [](const char* name, float y, const char* key, int font, int height, const char* extra = "") {
    return std::string(R"({"name": ")") + name + R"(", "position": [0, )" + std::to_string(y) + R"(], )" + extra +
           R"("components": [{"type": "Text", "fontSize": )" + std::to_string(font) + R"(, "size": [600, )" +
           std::to_string(height) + R"(]}, {"type": "SimpleTranslator", "key": ")" + key + R"("}]})";
  };
  const std::string panel = R"({"name": "Panel", "components": [{"type": "SpriteRenderer", "sprite": "panel"}]})";
  auto window = [&](const char* name, const std::vector<std::string>& texts) {
    std::string w = std::string(R"({"name": ")") + name + R"(", "children": [)" + panel;
    for (auto& t : texts) w += ", " + t;
    return w + "]}";
  };
  const std::string scene = std::string(R"({"objects": [)") +
      window("Roomy", {text("Title", 1.6f, "title", 48, 70), text("Hint", 0.2f, "hint", 30, 160)}) + ", " +
      window("On The Frame", {text("Title", 2.4f, "title", 48, 70)}) + ", " +
      window("Crowded", {text("Title", 1.6f, "title", 48, 70), text("Hint", 0.75f, "hint", 30, 100)}) + ", " +
      window("In Turn", {text("Title", 1.6f, "title", 48, 70),
                         text("Page", 1.6f, "label", 30, 50, R"("active": false, )"),
                         text("Beside", -4.0f, "value", 30, 50)}) + "]}";
  assets.write("scenes/s.json", scene);
  GameConfig cfg;
  cfg.assetsDir = assets.path();
  cfg.dataDir = data.path();
  const std::vector<std::string> problems = checkAssets(cfg).problems;
  auto named = [&](const std::string& start) { return has(problems, start); };
  EXPECT_TRUE(named("scenes/s.json: On The Frame/Title: in English the text is ")) << ::testing::PrintToString(problems);
  EXPECT_TRUE(named("scenes/s.json: Crowded/Title: in Xish the text is ")) << ::testing::PrintToString(problems);
  EXPECT_FALSE(named("scenes/s.json: Crowded/Title: in English")) << "the one-line hint leaves room";
  EXPECT_FALSE(named("scenes/s.json: Roomy/")) << ::testing::PrintToString(problems);
  EXPECT_FALSE(named("scenes/s.json: In Turn/")) << ::testing::PrintToString(problems);
}

}  // namespace
}  // namespace eg
