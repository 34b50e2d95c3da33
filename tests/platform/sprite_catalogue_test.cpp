// Sprite catalogues are read without a renderer and name the file and field of each problem.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets/catalogues.h"
#include "render_fixture.h"

namespace eg::test {
namespace {

namespace fs = std::filesystem;

// Writes sprite catalogues into a temporary folder and checks which sprites Assets offers and
// which errors it collects; another test does the same with the engine's own catalogue, in a game
// that has no renderer. Parent folders are made first because ofstream does not create them. The
// stream is a temporary, closed at the end of its statement, so the text is on disk before an
// Assets reads the folder.
void write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

TEST(SpriteCatalogue, EngineSpritesHaveNoErrorsAndResolveHeadless) {
  GameConfig c;
  c.dataDir = tempDir("sprites_shipped");
  Game game(c);
  ASSERT_EQ(game.renderer(), nullptr);
  const Sprite* arrow = game.assets().sprite("test_arrow");
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow->size, (Vec2{2, 1}));
  EXPECT_EQ(arrow->pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_TRUE(fs::is_regular_file(arrow->svg));
  const Sprite* caption = game.assets().sprite("test_caption");
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->caption, "OK Ок");
  EXPECT_EQ(caption->svg, game.assets().sprite("white_square")->svg) << "a shared look shares the SVG";
  // Looks only at errors naming the engine's catalogue; those of other catalogues would not fail
  // this test.
  for (auto& e : game.assets().catalogues().spriteErrors)
    EXPECT_EQ(e.find("engine.sprites.json"), std::string::npos) << e;
}

TEST(SpriteCatalogue, ReportsTheFileAndPathOfEveryProblem) {
  const fs::path root = tempDir("sprites_bad");
  write(root / "sprites" / "a.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>");
  write(root / "sprites" / "good.sprites.json", R"({"sprites": {"fine": {"svg": "a.svg", "size": [1, 2], "pivot": [0.5, 0]}}})");
  // Five faulty entries give six errors, because "worded" is wrong in both its text and its
  // colour. "fine" is valid here, but good.sprites.json defines it too, and the error is expected
  // against that file.
  write(root / "sprites" / "bad.sprites.json", R"(// comments are allowed
  {"sprites": {
    "lost": {"svg": "missing.svg", "size": [1, 1]},
    "flat": {"svg": "a.svg", "size": [1, 0]},
    "odd": {"svg": "a.svg", "size": [1, 1], "tint": 3},
    "pivoted": {"svg": "a.svg", "size": [1, 1], "pivot": "middle"},
    "worded": {"svg": "a.svg", "size": [1, 1], "caption": {"text": "", "color": "red"}},
    "fine": {"svg": "a.svg", "size": [1, 1]}
  }})");
  write(root / "sprites" / "broken.sprites.json", "{\"sprites\": ");
  // Without the .sprites.json ending the file is not read as a catalogue, so its invalid text must
  // raise no error.
  write(root / "sprites" / "notes.json", "not a catalogue: ignored");
  Assets assets(root);
  // A duplicate definition is reported but does not take the name away.
  EXPECT_TRUE(assets.sprite("fine"));
  EXPECT_FALSE(assets.sprite("nothing"));
  const auto& errors = assets.catalogues().spriteErrors;
  const char* expected[] = {
      "sprites/bad.sprites.json: /sprites/lost/svg: no file \"missing.svg\"",
      "sprites/bad.sprites.json: /sprites/flat/size: expected [width, height]",
      "sprites/bad.sprites.json: /sprites/odd/tint: unknown sprite key",
      "sprites/bad.sprites.json: /sprites/pivoted/pivot: expected [x, y]",
      "sprites/bad.sprites.json: /sprites/worded/caption/text: expected a non-empty string",
      "sprites/bad.sprites.json: /sprites/worded/caption/color: expected",
      "sprites/good.sprites.json: /sprites/fine: sprite \"fine\" is already defined",
      "sprites/broken.sprites.json: /: not valid JSON",
  };
  for (const char* want : expected) {
    bool found = false;
    for (auto& e : errors) found |= e.rfind(want, 0) == 0;
    EXPECT_TRUE(found) << "missing: " << want;
  }
  // The prefixes are distinct, so each has matched a different error above; an equal count then
  // shows that there are no unexpected ones.
  EXPECT_EQ(errors.size(), std::size(expected));
  for (auto& e : errors) EXPECT_EQ(e.find("notes.json"), std::string::npos) << e;
}

}  // namespace
}  // namespace eg::test
