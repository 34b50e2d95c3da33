// The asset checker lists every problem of a broken asset folder, each with file and path.
#include <gtest/gtest.h>

#include "app/asset_checker.h"
#include "app_test_support.h"

namespace eg {
namespace {

// Each entry must match exactly one reported problem, and the totals must agree, so a missing,
// repeated or additional report fails the test.
TEST(AssetChecker, ListsEveryProblemOnce) {
  test::TempDir data;
  GameConfig cfg;
  cfg.assetsDir = std::filesystem::path(EG_TEST_FIXTURES) / "app_bad_assets";
  cfg.dataDir = data.path();
  AssetReport r = checkAssets(cfg);
  const std::vector<std::string> expected = {
      "settings.json: /colour: unknown setting",
      "settings.json: /adsGameId: must be 7 digits",
      "scenes/broken.json: /objects/0/components/0/zoom: unknown field \"zoom\" of Camera",
      "scenes/broken.json: /objects/1/components/0/type: unknown component type \"NoSuchPart\"",
      "templates/bad_template.json: /components/0/orthographicSize: expected a number",
      "scenes/truncated.json: not valid JSON",
      "scenes/notes.txt: not a .json file",
  };
  for (auto& want : expected) {
    int n = 0;
    // Searching backwards from position 0 can match only at the start, so this counts problems
    // beginning with the wanted text and leaves their endings free.
    for (auto& p : r.problems) n += p.rfind(want, 0) == 0;
    EXPECT_EQ(n, 1) << want << "\n" << ::testing::PrintToString(r.problems);
  }
  EXPECT_EQ(r.problems.size(), expected.size()) << ::testing::PrintToString(r.problems);
  EXPECT_EQ(r.scenes, 2);
  EXPECT_EQ(r.templates, 1);
  // The 7 is the length of the expected list and has to change with it; leaving off the plural
  // ending lets either form match.
  EXPECT_NE(r.summary().find("7 asset problem"), std::string::npos) << r.summary();
}

// Hostile files a modified install could hold: each is one reported problem, and the check ends.
TEST(AssetChecker, HostileAssetsAreReportedNotFatal) {
  test::TempDir assets("hostile"), data("hostile-data");
  for (auto* d : {"scenes", "templates", "sprites", "anims", "sounds"}) std::filesystem::create_directories(assets / d);
  // 1e-50 is too small for a float and 1e39 too large, though a double holds both, so the range
  // check has to work before narrowing or cope with zero and infinity.
  assets.write("settings.json", R"({"firstScene": "huge", "physicsStep": 1e-50, "gravity": 1e39,
                                    "storePageUrl": "https://example.org/ x"})");
  // 1e999 exceeds even a double, so this one fails as a number rather than as a setting out of
  // range.
  assets.write("scenes/huge.json", R"({"objects": [{"name": "A", "position": [1e999, 0]}]})");
  std::string deep = "{\"name\": \"N\"}";
  // Forty wraps around the innermost object give 41 levels, past the 32 allowed for objects.
  for (int i = 0; i < 40; ++i) deep = "{\"name\": \"N\", \"children\": [" + deep + "]}";
  assets.write("scenes/deep.json", "[" + deep + "]");
  // Well-formed brackets, 10,000 deep: the nesting limit has to stop the parser before its
  // recursion exhausts the stack.
  std::string deeper(10000, '[');
  assets.write("scenes/deeper.json", deeper + std::string(10000, ']'));
  // Three copies of itself per level: 3^17 objects before the old depth limit stopped it.
  assets.write("templates/thrice.json", R"({"name": "T", "children": [
    {"template": "@thrice"}, {"template": "@thrice"}, {"template": "@thrice"}]})");
  // Ten of the next per level, no cycle: the object limit stops it.
  for (int i = 0; i < 6; ++i) {
    // The last template, fan5, has no children, which ends the chain. Counting back, fan4 builds
    // 11 objects, fan3 111, fan2 1,111 and fan1 11,111, all under the limit.
    std::string next = i == 5 ? "" : "{\"template\": \"@fan" + std::to_string(i + 1) + "\"}";
    std::string kids;
    for (int k = 0; k < 10 && !next.empty(); ++k) kids += (k ? ", " : "") + next;
    assets.write("templates/fan" + std::to_string(i) + ".json", "{\"name\": \"F\", \"children\": [" + kids + "]}");
  }
  // A valid picture, so the sprite problems below come from the entries and not from the file they
  // name.
  assets.write("sprites/a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='3'/>");
  assets.write("sprites/bad.sprites.json", R"({"sprites": {
    "giant": {"svg": "a.svg", "size": [400, 300]},
    "outside": {"svg": "../settings.json", "size": [1, 1]},
    "capped": {"svg": "a.svg", "size": [1, 1], "caption": {"text": "x", "size": 1e39}}}})");

  std::string segments;
  // 400 segments of 10 s sound and 5 s gap make 6,000 s, far over the 30 s allowed.
  for (int i = 0; i < 400; ++i) segments += std::string(i ? ", " : "") + R"({"freq": 440, "duration": 10, "gap": 5})";
  assets.write("sounds/long.json", R"({"drone": {"segments": [)" + segments + "]}}");

  GameConfig cfg;
  cfg.assetsDir = assets.path();
  cfg.dataDir = data.path();
  AssetReport r = checkAssets(cfg);
  const std::vector<std::string> expected = {
      "settings.json: /physicsStep: expected a number of seconds from 0.001 to 0.1",
      "settings.json: /gravity: expected a number from -1000 to 1000",
      "settings.json: /storePageUrl: must not contain spaces or control characters",
      "scenes/huge.json: a number out of range",
      "scenes/deep.json: /objects/0/children/0",   // ...: objects nest deeper than 32 levels
      "scenes/deeper.json: nested deeper than 100 levels",
      "templates/thrice.json: /children/0/template: template \"thrice\" places itself (thrice > thrice)",
      "sprites/bad.sprites.json: /sprites/giant/size: expected [width, height] in world units",
      "sprites/bad.sprites.json: /sprites/outside/svg: expected a file name inside sprites/",
      "sprites/bad.sprites.json: /sprites/capped/caption/size: expected a positive number",
      "sounds/long.json: /drone/segments: longer than 30 seconds in all",
  };
  // At least one match is enough here, since some entries are only the start of a message; the
  // counts below pin down the problems that could repeat.
  for (auto& want : expected) {
    int n = 0;
    for (auto& p : r.problems) n += p.rfind(want, 0) == 0;
    EXPECT_GE(n, 1) << want << "\n" << ::testing::PrintToString(r.problems);
  }
  auto count = [&](const std::string& part) {
    int n = 0;
    for (auto& p : r.problems) n += p.find(part) != std::string::npos;
    return n;
  };
  // The levels below the first one too deep must not add reports of their own.
  EXPECT_EQ(count("objects nest deeper than 32 levels"), 1);
  // Only fan0 builds more than the limit (111,111 objects); the error names the template placed.
  EXPECT_EQ(count("more than 20000 objects in one build (placing template \"fan"), 1);
  // Every child that names its own template is reported at its own path, while the list above
  // checks only the first. Expanding the copies instead would multiply the reports.
  EXPECT_EQ(count("places itself"), 3) << "each of the three self-placements, once";
}

}  // namespace
}  // namespace eg
