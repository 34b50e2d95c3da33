// Cloning a template: moments at once, configuration before the first frame, placement.
#include <gtest/gtest.h>

#include "kernel_test_game.h"
#include "platform/assets/assets.h"
#include "platform/scene/behaviour.h"
#include "platform/services/loop.h"

namespace eg {
namespace {

class KernelConfigurable : public Behaviour {
 public:
  int level = 0;
  GameObject* part = nullptr;
  int levelOnCreate = -1, levelOnFirstFrame = -1;
  uint64_t firstFrameAt = 0;
  void describe(Fields& f) override { f("level", level)("part", part); }
  void onCreate() override { levelOnCreate = level; }
  void onFirstFrame() override {
    levelOnFirstFrame = level;
    firstFrameAt = game().time().frameCount();
  }
};

// Clones the template in its everyFrame of frame 2 and configures the clone at once.
class KernelSpawner : public Behaviour {
 public:
  Template prefab;
  KernelConfigurable* made = nullptr;
  void everyFrame() override {
    if (game().time().frameCount() != 2) return;
    GameObject& c = scene().clone(prefab, Vec2{2, 0}, 90);
    made = c.getComponent<KernelConfigurable>();
    made->level = 7;
  }
};

struct CloneGame {
  test::KernelGame game;
  Template prefab;
  CloneGame() {
    game->registry().add<KernelConfigurable>("KernelConfigurable");
    game->registry().add<KernelSpawner>("KernelSpawner");
    game->emptyScene();
    prefab = Template(game->assets().templ("kernel_configurable"));
  }
};

TEST(KernelClone, CloneConfiguredInTheSameFrameSeesTheValueInItsFirstFrame) {
  CloneGame t;
  ASSERT_TRUE(t.prefab);
  GameObject& host = t.game->scene().createObject("Spawner");
  auto* spawner = static_cast<KernelSpawner*>(host.addComponent("KernelSpawner"));
  spawner->prefab = t.prefab;
  t.game->frames(2);
  ASSERT_NE(spawner->made, nullptr);
  KernelConfigurable* c = spawner->made;
  EXPECT_EQ(c->levelOnCreate, 3);          // from the template data, before the caller's change
  EXPECT_EQ(c->levelOnFirstFrame, -1);     // not yet: the first frame comes next frame
  t.game->frame();
  EXPECT_EQ(c->levelOnFirstFrame, 7);
  EXPECT_EQ(c->firstFrameAt, 3u);
}

TEST(KernelClone, CloneIsPlacedAndItsReferencesPointIntoItself) {
  CloneGame t;
  Scene& s = t.game->scene();
  GameObject& parent = s.createObject("Holder");
  parent.setPosition(Vec3{10, 0, 0});
  GameObject& a = s.clone(t.prefab, Vec2{2, 1}, 90);
  GameObject& b = s.clone(t.prefab, Vec2{12, 0}, 0, &parent);   // world values under a parent

  EXPECT_EQ(a.name(), "Configurable");
  EXPECT_EQ(a.tag(), "Clone");
  EXPECT_TRUE(a.activeInHierarchy());
  EXPECT_EQ(a.position(), (Vec3{2, 1, 0}));
  auto* ca = a.getComponent<KernelConfigurable>();
  auto* cb = b.getComponent<KernelConfigurable>();
  ASSERT_NE(ca->part, nullptr);
  EXPECT_EQ(ca->part->parent(), &a);
  EXPECT_EQ(cb->part->parent(), &b);
  // The child at local (1, 0) turns with its clone.
  EXPECT_NEAR(ca->part->position().x, 2, 1e-5);
  EXPECT_NEAR(ca->part->position().y, 2, 1e-5);
  EXPECT_EQ(b.parent(), &parent);
  EXPECT_NEAR(b.localPosition().x, 2, 1e-5);
  EXPECT_EQ(s.countWithTag("Clone"), 2);
}

}  // namespace
}  // namespace eg
