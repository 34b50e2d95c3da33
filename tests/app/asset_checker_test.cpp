// The asset checker lists every problem of a broken asset folder, each with file and path.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <random>

#include "app/asset_checker.h"
#include "app_test_support.h"
#include "platform/base/log.h"
#include "platform/render/camera.h"
#include "platform/render/render.h"
#include "platform/scene/scene.h"
#include "platform/services/loop.h"

namespace eg {
namespace {

TEST(AssetChecker, ListsEveryProblemOnce) {
  test::TempDir data;
  GameConfig cfg;
  cfg.assetsDir = std::filesystem::path(EG_TEST_FIXTURES) / "app_bad_assets";
  cfg.dataDir = data.path();
  AssetReport r = checkAssets(cfg);
  // Each entry is only the beginning of a problem line, so the checker may add detail after it
  // without breaking the test.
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
    // Searching backwards from position 0 can match only at the start of the string, which makes
    // this a starts-with test; the resulting bool adds 0 or 1 to n.
    for (auto& p : r.problems) n += p.rfind(want, 0) == 0;
    EXPECT_EQ(n, 1) << want << "\n" << ::testing::PrintToString(r.problems);
  }
  // The loop above proves that each expected line occurs once. Equal sizes add the other half:
  // nothing beyond the list was reported.
  EXPECT_EQ(r.problems.size(), expected.size()) << ::testing::PrintToString(r.problems);
  EXPECT_EQ(r.scenes, 2);
  EXPECT_EQ(r.templates, 1);
  EXPECT_NE(r.summary().find("7 asset problem"), std::string::npos) << r.summary();
}

// Hostile files a modified install could hold: each is one reported problem, and the check ends.
TEST(AssetChecker, HostileAssetsAreReportedNotFatal) {
  test::TempDir assets("hostile"), data("hostile-data");
  for (auto* d : {"scenes", "templates", "sprites", "anims", "sounds"}) std::filesystem::create_directories(assets / d);
  // Both numbers are valid JSON but do not fit a float: 1e-50 is below its smallest positive value
  // and 1e39 above its largest, about 3.4e38. The address has a space inside it.
  assets.write("settings.json", R"({"firstScene": "huge", "physicsStep": 1e-50, "gravity": 1e39,
                                    "storePageUrl": "https://example.org/ x"})");
  // 1e999 is too large even for a double, so the expected line names the file as a whole and gives
  // no path to the value.
  assets.write("scenes/huge.json", R"({"objects": [{"name": "A", "position": [1e999, 0]}]})");
  std::string deep = "{\"name\": \"N\"}";
  // Forty wraps around the innermost object make 41 nested objects. In JSON terms that is 82
  // levels, counting an object and a list per wrap, the innermost object and the outer list. The
  // file thus stays under the limit of 100 JSON levels and meets the limit of 32 object levels
  // instead.
  for (int i = 0; i < 40; ++i) deep = "{\"name\": \"N\", \"children\": [" + deep + "]}";
  assets.write("scenes/deep.json", "[" + deep + "]");
  // The brackets balance, so depth is the only thing wrong with this file. A parser that recursed
  // once per bracket without a limit could run out of stack here.
  std::string deeper(10000, '[');
  assets.write("scenes/deeper.json", deeper + std::string(10000, ']'));
  // Three copies of itself per level: 3^17 objects before the old depth limit stopped it.
  assets.write("templates/thrice.json", R"({"name": "T", "children": [
    {"template": "@thrice"}, {"template": "@thrice"}, {"template": "@thrice"}]})");
  // Ten of the next per level, no cycle: the object limit stops it.
  for (int i = 0; i < 6; ++i) {
    // fan5 has no children and builds 1 object; each template before it builds ten of the next
    // plus itself: 11, 111, 1,111, 11,111 and, for fan0, 111,111. With the limit at 20,000, fan1
    // still passes and fan0 does not.
    std::string next = i == 5 ? "" : "{\"template\": \"@fan" + std::to_string(i + 1) + "\"}";
    std::string kids;
    for (int k = 0; k < 10 && !next.empty(); ++k) kids += (k ? ", " : "") + next;
    assets.write("templates/fan" + std::to_string(i) + ".json", "{\"name\": \"F\", \"children\": [" + kids + "]}");
  }
  assets.write("sprites/a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='3'/>");
  // Each sprite breaks one rule and keeps its other values plain, so that its line can be traced
  // to one cause: a size too large, a path that leaves sprites/, and a caption size beyond the
  // range of a float.
  assets.write("sprites/bad.sprites.json", R"({"sprites": {
    "giant": {"svg": "a.svg", "size": [400, 300]},
    "outside": {"svg": "../settings.json", "size": [1, 1]},
    "capped": {"svg": "a.svg", "size": [1, 1], "caption": {"text": "x", "size": 1e39}}}})");

  std::string segments;
  // Each segment takes 10 seconds of tone and 5 of gap, so 400 of them make 6,000 seconds against
  // the 30 allowed.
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
  for (auto& want : expected) {
    int n = 0;
    for (auto& p : r.problems) n += p.rfind(want, 0) == 0;
    // At least one match is enough here, and the total is not compared, because the list is not
    // complete: it names only the first child of thrice and leaves out the fan templates. The
    // exact counts below cover those.
    EXPECT_GE(n, 1) << want << "\n" << ::testing::PrintToString(r.problems);
  }
  // Unlike the loop above, this looks for the text anywhere in a problem, so it counts a kind of
  // error whichever file or path it is reported under.
  auto count = [&](const std::string& part) {
    int n = 0;
    for (auto& p : r.problems) n += p.find(part) != std::string::npos;
    return n;
  };
  // The nesting is reported once for the whole chain, not again for each object below the limit.
  EXPECT_EQ(count("objects nest deeper than 32 levels"), 1);
  // Only fan0 builds more than the limit (111,111 objects); the error names the template placed.
  EXPECT_EQ(count("more than 20000 objects in one build (placing template \"fan"), 1);
  EXPECT_EQ(count("places itself"), 3) << "each of the three self-placements, once";
}

// A scene of wild numbers and sprites of broken pictures, in a folder of assets of their own.
void writeWildAssets(test::TempDir& assets) {
  // The ASSERT below returns from this function alone, not from the test that calls it, so callers
  // need ASSERT_NO_FATAL_FAILURE to stop on a failed setup.
  for (auto* d : {"scenes", "templates", "sprites", "anims", "sounds"}) std::filesystem::create_directories(assets / d);
  assets.write("settings.json", R"({"firstScene": "Nowhere"})");
  assets.write("sprites/good.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect width='4' height='4'/></svg>");
  // The fixed seed gives the same 3,000 bytes on every run, since the standard defines the output
  // of mt19937. The cast keeps the low eight bits of each draw, so zero bytes and control
  // characters can occur too.
  std::mt19937 rng(5);
  std::string noise(3000, ' ');
  for (char& c : noise) c = char(rng());
  assets.write("sprites/random.svg", noise);
  assets.write("sprites/empty.svg", "");
  // A directory with a picture's name: the path exists, but there is no file to read.
  std::filesystem::create_directories(assets / "sprites/folder.svg");
  // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
  // here does. Code that opened it without first looking at the file type could wait forever.
  ASSERT_EQ(::mkfifo((assets / "sprites/fifo.svg").c_str(), 0600), 0);
  assets.write("sprites/game.sprites.json", R"({"sprites": {
    "good": {"svg": "good.svg", "size": [1, 1]}, "random": {"svg": "random.svg", "size": [1, 1]},
    "empty": {"svg": "empty.svg", "size": [1, 1]}, "folder": {"svg": "folder.svg", "size": [1, 1]},
    "fifo": {"svg": "fifo.svg", "size": [1, 1]}}})");
  // Unlike 1e39 in the test above, these numbers all fit a float, so it takes a range check to
  // refuse them. The expected lines address objects and components by index, so a new object
  // belongs at the end of the list. Look uses the one good picture, beside four broken ones.
  assets.write("scenes/wild.json", R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": -1e38, "viewportSize": [0, 0]}]},
    {"name": "Ground", "position": [0, -3], "components": [{"type": "BoxCollider", "size": [1e24, 1], "friction": -1}]},
    {"name": "Ball", "position": [1e30, 0], "components": [
      {"type": "Rigidbody", "mass": 1e30, "gravityScale": 1e20, "linearDrag": -4},
      {"type": "CircleCollider", "radius": -5, "bounciness": 1e9}]},
    {"name": "Plate", "scale": 1e30, "angle": 1e30, "components": [{"type": "PolygonCollider", "points": [0, 0, 1e30, 0, 0, 1]}]},
    {"name": "Pill", "components": [{"type": "Rigidbody"}, {"type": "CapsuleCollider", "size": [1e25, 1], "offset": [1e9, 0]}]},
    {"name": "Look", "components": [{"type": "SpriteRenderer", "sprite": "good"}]},
    {"name": "Noise", "components": [{"type": "SpriteRenderer", "sprite": "random"}]},
    {"name": "Blank", "components": [{"type": "SpriteRenderer", "sprite": "empty"}]},
    {"name": "Hollow", "components": [{"type": "SpriteRenderer", "sprite": "folder"}]},
    {"name": "Pipe", "components": [{"type": "SpriteRenderer", "sprite": "fifo"}]}
  ]})");
}

// What the check and the game at run time both say of the wild scene.
const char* const kWildInScene[] = {
    "scenes/wild.json: /objects/0/components/0/orthographicSize: expected a number from 0.01 to 1000, got -1e+38",
    "scenes/wild.json: /objects/0/components/0/viewportSize: expected numbers from 0.01 to 1, got [0,0]",
    "scenes/wild.json: /objects/1/components/0/size: expected numbers from 0 to 1000, got [1e+24,1]",
    "scenes/wild.json: /objects/1/components/0/friction: expected a number from 0 to 100, got -1",
    "scenes/wild.json: /objects/2/position: expected numbers from -10000 to 10000, got [1e+30,0]",
    "scenes/wild.json: /objects/2/components/0/mass: expected a number from 0 to 1e+06, got 1e+30",
    "scenes/wild.json: /objects/2/components/0/gravityScale: expected a number from -1000 to 1000, got 1e+20",
    "scenes/wild.json: /objects/2/components/0/linearDrag: expected a number from 0 to 10000, got -4",
    "scenes/wild.json: /objects/2/components/1/radius: expected a number from 0 to 1000, got -5",
    "scenes/wild.json: /objects/2/components/1/bounciness: expected a number from 0 to 10, got 1000000000.0",
    "scenes/wild.json: /objects/3/scale: expected numbers from -1000 to 1000, got 1e+30",
    "scenes/wild.json: /objects/3/angle: expected a number from -36000 to 36000, got 1e+30",
    "scenes/wild.json: /objects/3/components/0/points: expected numbers from -1000 to 1000, got [0,0,1e+30,0,0,1]",
    "scenes/wild.json: /objects/4/components/1/size: expected numbers from 0 to 1000, got [1e+25,1]",
    "scenes/wild.json: /objects/4/components/1/offset: expected numbers from -1000 to 1000, got [1000000000.0,0]",
};

// Numbers that would reach Box2D or the camera out of all sense, and pictures that are not
// pictures: --check-assets names each, the game at run time logs the very same line, keeps the
// field's sound value and goes on drawing.
TEST(AssetChecker, WildNumbersAndBrokenPicturesAreTheSameErrorsInTheCheckAndInPlay) {
  test::TempDir assets("wild"), data("wild-data");
  ASSERT_NO_FATAL_FAILURE(writeWildAssets(assets));
  const std::vector<std::string> inScene(std::begin(kWildInScene), std::end(kWildInScene));
  // Fifteen lines come from the scene and five from the sprites and settings, so the check must
  // report exactly 20 problems.
  std::vector<std::string> expected = inScene;
  // A folder and a pipe are reported at the sprite entry that names them, but noise and an empty
  // file under the picture's own path.
  for (const char* more : {"sprites/game.sprites.json: /sprites/folder/svg: not a regular file \"folder.svg\"",
                           "sprites/game.sprites.json: /sprites/fifo/svg: not a regular file \"fifo.svg\"",
                           "sprites/random.svg: not an SVG file", "sprites/empty.svg: an empty file",
                           "settings.json: /firstScene: no scene \"Nowhere\""})
    expected.push_back(more);

  GameConfig cfg;
  cfg.assetsDir = assets.path();
  cfg.dataDir = data.path();
  AssetReport r = checkAssets(cfg);
  for (auto& want : expected) {
    int n = 0;
    for (auto& p : r.problems) n += p.rfind(want, 0) == 0;
    EXPECT_EQ(n, 1) << want << "\n" << ::testing::PrintToString(r.problems);
  }
  EXPECT_EQ(r.problems.size(), expected.size()) << ::testing::PrintToString(r.problems);

  // In play: the same lines, sound values kept, and the frames are drawn.
  LogCapture log;
  // The same config now starts a real game. The log capture begins after the check has finished,
  // so the lines found below come from the game.
  cfg.render = true;
  cfg.width = 320;
  cfg.height = 180;
  Game game(cfg);
  // The scene is loaded by name because firstScene points to one that does not exist.
  ASSERT_TRUE(game.loadScene("wild"));
  for (int i = 0; i < 30; ++i) game.frame();
  // Only the scene's lines are compared word for word; the pictures are looked for further down
  // under a different message.
  for (auto& want : inScene) EXPECT_TRUE(log.contains(want)) << want << "\n" << ::testing::PrintToString(log.lines());
  const Camera* cam = game.scene().mainCamera();
  ASSERT_NE(cam, nullptr);
  // The file asks for -1e38; the refused value leaves the field at 5.
  EXPECT_EQ(cam->orthographicSize, 5.0f);
  const GameObject* ball = game.scene().find("Ball");
  ASSERT_NE(ball, nullptr);
  // With its position of 1e30 refused, the ball stays near x = 0 through 30 frames. A position
  // that had turned into NaN would fail here as well, because every less-than comparison with NaN
  // is false.
  EXPECT_LT(std::abs(ball->position().x), 1.0f);
  // Headless frames are drawn when looked at.
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
  // Reading the pixels comes before the sprite checks, so a picture that is rasterised only on
  // drawing has had its chance to fail and be logged.
  EXPECT_TRUE(game.renderer()->readPixels(pixels, w, h));
  for (const char* sprite : {"random", "empty", "folder", "fifo"})
    EXPECT_TRUE(log.contains("sprite \"" + std::string(sprite) + "\": cannot rasterise")) << sprite << "\n"
                                                                                       << ::testing::PrintToString(log.lines());
}

}  // namespace
}  // namespace eg
