// Transforms: world and local values through parents, own-axis moves, reparenting.
#include <gtest/gtest.h>

#include "kernel_test_game.h"
#include "platform/services/loop.h"

namespace eg {
namespace {

void expectNear(Vec3 got, Vec3 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4);
  EXPECT_NEAR(got.y, want.y, 1e-4);
  EXPECT_NEAR(got.z, want.z, 1e-4);
}

struct Pair {
  test::KernelGame game;
  GameObject *parent, *child;
  Pair() {
    Scene& s = game->emptyScene();
    parent = &s.createObject("Parent");
    child = &s.createObject("Child", parent);
    parent->setLocalPosition({2, 1, 0});
    parent->setLocalAngle(90);
    parent->setLocalScale({2, 2});
    child->setLocalPosition({1, 0, 0});
  }
};

TEST(KernelTransform, WorldAndLocalThroughAParent) {
  Pair t;
  expectNear(t.child->position(), {2, 3, 0});   // (1, 0) scaled by 2, turned 90 degrees
  EXPECT_NEAR(t.child->angle(), 90, 1e-4);
  t.child->setLocalAngle(30);
  EXPECT_NEAR(t.child->angle(), 120, 1e-4);
  EXPECT_NEAR(t.child->lossyScale().x, 2, 1e-5);

  t.child->setPosition(Vec3{0, 1, 0});
  expectNear(t.child->localPosition(), {0, 1, 0});   // 2 left of the parent: 1 along its turned, doubled y
  expectNear(t.parent->inverseTransformPoint(t.child->position()), t.child->localPosition());
  t.child->setAngle(0);
  EXPECT_NEAR(t.child->localAngle(), -90, 1e-4);
  uint32_t stamp = t.child->transformStamp();
  t.parent->setLocalPosition({0, 0, 0});
  EXPECT_NE(t.child->transformStamp(), stamp);   // a parent's move reaches the child
}

TEST(KernelTransform, TranslateAlongOwnOrWorldAxes) {
  Pair t;
  GameObject& o = t.game->scene().createObject("Mover");
  o.setLocalAngle(90);
  o.translate({1, 0, 0}, Space::Self);
  expectNear(o.position(), {0, 1, 0});
  o.translate({1, 0, 0}, Space::World);
  expectNear(o.position(), {1, 1, 0});
  // Under the turned, scaled parent: own axes are world-turned 90 + 90, not scaled.
  t.child->setLocalAngle(90);
  Vec3 before = t.child->position();
  t.child->translate({1, 0, 0}, Space::Self);
  expectNear(t.child->position(), before + Vec3{-1, 0, 0});
}

TEST(KernelTransform, SetParentKeepsWorldOrLocal) {
  Pair t;
  GameObject& loose = t.game->scene().createObject("Loose");
  loose.setLocalPosition({4, 1, 0});
  loose.setLocalAngle(10);
  loose.setParent(t.parent, true);
  expectNear(loose.position(), {4, 1, 0});
  EXPECT_NEAR(loose.angle(), 10, 1e-4);
  EXPECT_NEAR(loose.lossyScale().x, 1, 1e-5);
  expectNear(loose.localPosition(), {0, -1, 0});   // 2 right of the parent is 1 down its turned, doubled y

  loose.setParent(nullptr, false);
  expectNear(loose.position(), {0, -1, 0});        // keeps its local values at the top level
  EXPECT_EQ(t.game->scene().roots().back(), &loose);
  EXPECT_TRUE(t.parent->children().size() == 1);
}

}  // namespace
}  // namespace eg
