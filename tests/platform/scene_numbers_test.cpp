// Numbers in scene data are range-checked before they are converted: a value the field's type
// cannot hold is an error naming the file and field, and the field keeps its default.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel_test_game.h"
#include "platform/assets/assets.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_builder.h"
#include "support/temp_dir.h"

namespace eg {
namespace {

// Feeds scene JSON with one numeric field at or beyond its limit through Assets and
// SceneBuilder::checkScene, then reads the result back from a probe component. The probe must be
// registered with the game before a scene naming it is checked. Its fields start at 7, so a kept
// default can be told apart from a zero, a clamped limit or a wrapped value. One test expects a
// single error and untouched defaults, the other expects the limits to arrive unchanged.
class NumberProbe : public Behaviour {
 public:
  int order = 7;
  int8_t small = 7;
  uint8_t byte = 7;
  float speed = 7;
  LayerMask mask{7};
  std::vector<float> list{7};
  Vec2 at{7, 7};
  void describe(Fields& f) override {
    f("order", order)("small", small)("byte", byte)("speed", speed)("mask", mask)("list", list)("at", at);
  }
};

// The scene is only checked, not started: its one root carries the probe.
NumberProbe* probe(Scene& scene) { return scene.roots().at(0)->getComponent<NumberProbe>(); }

struct Case {
  const char* json;     // the field and its value
  // Matched as a prefix, so a row may stop before the end of the message, as the -3e9 row does by
  // leaving out the range.
  const char* error;    // what the error says after "file: path: "
};

// Several values would look plausible after a bare cast: 256 becomes 0 in a byte,
// 18446744073709551615 wraps to -1, and 1099511627776 (2^40) has 32 zero low bits. 9.3e18 and
// -1e19 lie outside even a 64-bit signed integer, so the check has to come before a conversion to
// that type too.
TEST(SceneNumbers, OutOfRangeValuesAreErrorsNotGarbage) {
  test::KernelGame game;
  game->registry().add<NumberProbe>("NumberProbe");
  test::TempDir dir("numbers");
  const std::vector<Case> cases = {
      {R"("order": 10000000000)", "order: value 10000000000 is out of range -2147483648..2147483647"},
      {R"("order": -3e9)", "order: value -3000000000.0 is out of range"},
      {R"("order": 1e300)", "order: value 1e+300 is out of range"},
      {R"("order": 18446744073709551615)", "order: value 18446744073709551615 is out of range"},
      {R"("small": 9.3e18)", "small: value 9.3e+18 is out of range -128..127"},
      {R"("small": -1e19)", "small: value -1e+19 is out of range -128..127"},
      {R"("byte": 256)", "byte: value 256 is out of range 0..255"},
      {R"("order": 2.5)", "order: expected a whole number, got 2.5"},
      {R"("speed": 1e39)", "speed: expected a number, got 1e+39"},
      {R"("speed": -1e300)", "speed: expected a number, got -1e+300"},
      {R"("mask": 1099511627776)", "mask: expected a layer name, a list of layer names or a number"},
      {R"("mask": -1)", "mask: expected a layer name, a list of layer names or a number"},
      {R"("list": [1, 1e39])", "list: expected a list of numbers"},
      {R"("at": [1e39, 0])", "at: expected [x, y]"},
  };
  for (auto& c : cases) {
    auto file = dir.write("numbers.json", std::string(R"({"objects": [{"name": "P", "components": [{"type": "NumberProbe", )") +
                                              c.json + "}]}]}");
    // Each row overwrites the same file name, so a new Assets makes sure nothing read for the row
    // before is used.
    Assets fresh(test::kernelAssets());
    const SceneData* data = fresh.scene(file.string());
    // An unusable number does not stop the file from loading; the error comes from checkScene,
    // once the field's type is known.
    ASSERT_NE(data, nullptr) << c.json << ": " << fresh.lastError();
    Scene scene(*game, "numbers");
    std::vector<std::string> errors;
    SceneBuilder::checkScene(scene, *data, errors);
    // ASSERT rather than EXPECT: errors[0] is read next, and exactly one error means the bad field
    // caused no follow-on messages.
    ASSERT_EQ(errors.size(), 1u) << c.json << "\n" << ::testing::PrintToString(errors);
    EXPECT_EQ(errors[0].rfind(std::string("numbers.json: /objects/0/components/0/") + c.error, 0), 0u)
        << c.json << "\n" << errors[0];
    auto* p = probe(scene);
    EXPECT_EQ(p->order, 7);
    EXPECT_EQ(p->small, 7);
    EXPECT_EQ(p->byte, 7);
    EXPECT_EQ(p->speed, 7);
    EXPECT_EQ(p->mask.bits, 7u);
    EXPECT_EQ(p->at, (Vec2{7, 7}));
  }
}

// -128.0 is accepted for an integer field because its fraction is zero, unlike 2.5 in the test
// above. 3.4e38 is just under the largest float, about 3.4028e38, and 4294967295 sets all 32 bits
// of the mask.
TEST(SceneNumbers, LimitsThemselvesAreAccepted) {
  test::KernelGame game;
  game->registry().add<NumberProbe>("NumberProbe");
  test::TempDir dir("numbers");
  auto file = dir.write("limits.json", R"({"objects": [{"name": "P", "components": [{"type": "NumberProbe",
      "order": -2147483648, "small": -128.0, "byte": 255, "speed": 3.4e38, "mask": 4294967295, "list": [-3.4e38]}]}]})");
  Assets fresh(test::kernelAssets());
  const SceneData* data = fresh.scene(file.string());
  ASSERT_NE(data, nullptr) << fresh.lastError();
  Scene scene(*game, "limits");
  std::vector<std::string> errors;
  SceneBuilder::checkScene(scene, *data, errors);
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  auto* p = probe(scene);
  EXPECT_EQ(p->order, INT32_MIN);
  EXPECT_EQ(p->small, -128);
  EXPECT_EQ(p->byte, 255);
  EXPECT_FLOAT_EQ(p->speed, 3.4e38f);
  EXPECT_EQ(p->mask.bits, 0xFFFFFFFFu);
}

}  // namespace
}  // namespace eg
