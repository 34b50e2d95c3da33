// Scene data: every mistake is reported with its file and JSON path, all of them at once;
// template placements take their overrides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel_test_game.h"
#include "platform/assets/assets.h"
#include "platform/scene/behaviour.h"
#include "platform/base/log.h"
#include "platform/services/loop.h"
#include "platform/scene/scene_builder.h"

namespace eg {
namespace {

// Puts faulty scene data through the checker and through a real load, and a sound scene through
// template placement. BuilderGame registers the two behaviours that the data names, which has to
// happen before a scene is checked or loaded. KernelProbe supplies a number, an object reference
// and a template to get wrong or override, KernelNeedy a reference that may not be left out. The
// checker's messages arrive in a vector, while the load is judged by the captured log and the
// objects it leaves.
class KernelProbe : public Behaviour {
 public:
  int value = 0;
  GameObject* target = nullptr;
  Template spawn;
  void describe(Fields& f) override { f("value", value)("target", target)("spawn", spawn); }
};

class KernelNeedy : public Behaviour {
 public:
  GameObject* target = nullptr;
  // required() makes an absent target an error. It is reported at the component's path,
  // "/objects/9/components/0".
  void describe(Fields& f) override { f("target", target).required(); }
};

struct BuilderGame {
  test::KernelGame game;
  BuilderGame() {
    game->registry().add<KernelProbe>("KernelProbe");
    game->registry().add<KernelNeedy>("KernelNeedy");
  }
};

TEST(KernelSceneErrors, EveryProblemNamesFileAndPath) {
  BuilderGame t;
  const SceneData* data = t.game->assets().scene("kernel_errors");
  ASSERT_NE(data, nullptr);
  Scene scratch(*t.game, "check");
  std::vector<std::string> errors;
  // Problems are added to errors instead of ending the check at the first one, so a single call
  // yields the entire list.
  SceneBuilder::checkScene(scratch, *data, errors);

  const std::string f = "scenes/kernel_errors.json: ";
  const std::vector<std::string> expected = {
      f + "/objects/0/components/0/type: unknown component type \"NoSuchType\"",
      f + "/objects/1/components/0/colour: unknown field \"colour\" of KernelProbe",
      f + "/objects/2/components/0/value: expected a whole number, got \"three\"",
      f + "/objects/3/components/0/target: no object \"Nowhere/Child\"",
      f + "/objects/4/components/0/spawn: no template \"no_such_template\"",
      f + "/objects/5/template: no template \"no_such_template\"",
      f + "/objects/8/components/0/target: path \"Twin\" is ambiguous",
      f + "/objects/9/components/0: missing field \"target\" that KernelNeedy needs",
      f + "/objects/10/set/KernelProbe.value: expected a whole number, got \"x\"",
      f + "/objects/10/set/Inner:KernelProbe.nope: unknown field \"nope\" of KernelProbe",
      f + "/objects/10/set/Missing:KernelProbe.value: template \"kernel_marker\" has no object \"Missing\"",
      f + "/objects/10/set/KernelProbe: expected \"Type.field\"",
      f + "/objects/11/preload: \"preload\" belongs on a template's root object",
  };
  for (auto& want : expected) {
    bool found = false;
    // rfind with position 0 matches only at the start of the message, so this is a prefix test: a
    // message may go on after the expected text, and the order of the messages does not matter.
    for (auto& e : errors) found |= e.rfind(want, 0) == 0;
    EXPECT_TRUE(found) << "missing: " << want;
  }
  // The loop above notices only absent messages; comparing the sizes also catches surplus ones.
  EXPECT_EQ(errors.size(), expected.size()) << ::testing::PrintToString(errors);
}

TEST(KernelSceneErrors, TemplatePlacementTakesItsOverrides) {
  BuilderGame t;
  ASSERT_TRUE(t.game->loadScene("kernel_placement"));
  Scene& s = t.game->scene();
  GameObject* placed = s.find("Placed");
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->position(), (Vec3{3, 4, 0}));
  auto* root = placed->getComponent<KernelProbe>();
  auto* inner = placed->child("Inner")->getComponent<KernelProbe>();
  EXPECT_EQ(root->value, 10);
  EXPECT_EQ(root->target, placed);          // "." in the template: its own root
  EXPECT_EQ(inner->value, 20);
  EXPECT_EQ(inner->target, s.find("Target"));   // an override resolves in the placing scene
}

TEST(KernelSceneErrors, ABrokenSceneStillLoadsWhatIsGood) {
  BuilderGame t;
  // Has to exist before loadScene, whose messages it is there to catch.
  LogCapture log;
  ASSERT_TRUE(t.game->loadScene("kernel_errors"));
  // One line for each of the 13 problems listed in the first test. A mistake added to that scene
  // file changes both numbers.
  EXPECT_EQ(log.count("scenes/kernel_errors.json"), 13);
  EXPECT_NE(t.game->scene().find("Marker"), nullptr);
  t.game->frames(2);   // and runs without the bad parts
}

}  // namespace
}  // namespace eg
