// Handles see an object until its removal at the end of the frame, never a newer object in its place.
#include <gtest/gtest.h>

#include "kernel_test_game.h"
#include "platform/scene/handle.h"
#include "platform/services/loop.h"

namespace eg {
namespace {

TEST(KernelHandle, FollowsTheObjectUntilRemovalAndNeverItsSuccessor) {
  test::KernelGame game;
  Scene& s = game->emptyScene();
  GameObject& parent = s.createObject("Parent");
  GameObject& child = s.createObject("Child", &parent);
  Handle hp(parent), hc(child), none;
  EXPECT_EQ(hp.get(), &parent);
  EXPECT_FALSE(none);

  s.destroy(parent);
  // Asked but not yet removed: still there, but no longer live.
  EXPECT_EQ(hc.get(), &child);
  EXPECT_EQ(hc.live(), nullptr);
  game->frame();
  EXPECT_EQ(hp.get(), nullptr);
  EXPECT_EQ(hc.get(), nullptr);   // went with its parent

  // New objects reuse the freed slots; the old handles stay empty.
  GameObject& a = s.createObject("A");
  GameObject& b = s.createObject("B");
  EXPECT_EQ(hp.get(), nullptr);
  EXPECT_EQ(hc.get(), nullptr);
  EXPECT_EQ(Handle(a).get(), &a);
  EXPECT_EQ(Handle(b).get(), &b);
}

TEST(KernelHandle, DelayedAndRepeatedDestructionRemovesOnce) {
  test::KernelGame game;
  Scene& s = game->emptyScene();
  const size_t before = s.objects().size();
  GameObject& parent = s.createObject("Parent");
  GameObject& child = s.createObject("Child", &parent);
  Handle hc(child);
  s.destroy(child, 0.5f);
  s.destroy(parent);   // takes the child first; its own pending removal must find nothing
  game->frame();
  EXPECT_EQ(hc.get(), nullptr);
  for (int i = 0; i < 60; ++i) game->frame();
  EXPECT_EQ(s.objects().size(), before);
}

}  // namespace
}  // namespace eg
