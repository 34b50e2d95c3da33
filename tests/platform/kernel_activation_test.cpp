// Activation through the hierarchy: moments of children when a parent toggles.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "kernel_test_game.h"
#include "platform/scene/behaviour.h"
#include "platform/services/loop.h"

namespace eg {
namespace {

// Counts activation and deactivation moments per object name while a small hierarchy is switched
// on, off and rearranged. Tree builds the objects in its own game, and the KernelActivation on
// each of them adds to the shared g_counts, which the tests compare with expected numbers. The map
// is global and outlives a test, so Tree clears it before creating anything; a test has to build
// its Tree before it reads a count.
struct Counts {
  int on = 0, off = 0;
  bool operator==(const Counts&) const = default;
};
std::map<std::string, Counts> g_counts;

class KernelActivation : public Behaviour {
 public:
  void onActivate() override { ++g_counts[object().name()].on; }
  void onDeactivate() override { ++g_counts[object().name()].off; }
};

// Parent -> Child -> Grandchild, and Parent -> Sleeper (inactive itself).
struct Tree {
  test::KernelGame game;
  GameObject *parent, *child, *grandchild, *sleeper;
  Tree() {
    g_counts.clear();
    game->registry().add<KernelActivation>("KernelActivation");
    Scene& s = game->emptyScene();
    parent = &s.newObject("Parent", nullptr);
    child = &s.newObject("Child", parent);
    grandchild = &s.newObject("Grandchild", child);
    sleeper = &s.newObject("Sleeper", parent);
    for (auto* o : {parent, child, grandchild, sleeper}) s.newComponent(*o, "KernelActivation");
    // Switched off before startNewObjects, so no moment reaches it and the map gets no "Sleeper"
    // key. The expected maps below list three names for that reason.
    sleeper->setActive(false);
    s.startNewObjects(*parent);
  }
};

TEST(KernelActivation, ParentToggleReachesActiveDescendantsOnly) {
  Tree t;
  std::map<std::string, Counts> start{{"Parent", {1, 0}}, {"Child", {1, 0}}, {"Grandchild", {1, 0}}};
  EXPECT_EQ(g_counts, start);

  t.parent->setActive(false);
  EXPECT_FALSE(t.child->activeInHierarchy());
  EXPECT_FALSE(t.grandchild->activeInHierarchy());
  EXPECT_TRUE(t.child->activeSelf());
  EXPECT_EQ(g_counts, (std::map<std::string, Counts>{{"Parent", {1, 1}}, {"Child", {1, 1}}, {"Grandchild", {1, 1}}}));

  t.sleeper->setActive(true);   // under an inactive parent: no moment yet
  EXPECT_FALSE(t.sleeper->activeInHierarchy());
  // count() leaves the map as it is; operator[] would insert a {0, 0} entry for "Sleeper" and make
  // the later whole-map comparisons fail.
  EXPECT_EQ(g_counts.count("Sleeper"), 0u);
  t.sleeper->setActive(false);

  t.parent->setActive(true);
  EXPECT_TRUE(t.grandchild->activeInHierarchy());
  EXPECT_FALSE(t.sleeper->activeInHierarchy());
  EXPECT_FALSE(t.sleeper->activeSelf());
  EXPECT_EQ(g_counts, (std::map<std::string, Counts>{{"Parent", {2, 1}}, {"Child", {2, 1}}, {"Grandchild", {2, 1}}}));

  // Switching the child off takes Child and Grandchild from {2, 1} to {2, 2}. The parent's off and
  // on then count for Parent alone, giving {3, 2}.
  t.child->setActive(false);
  t.parent->setActive(false);
  t.parent->setActive(true);    // the child stays off, and so does its own child
  EXPECT_FALSE(t.child->activeInHierarchy());
  EXPECT_FALSE(t.grandchild->activeInHierarchy());
  EXPECT_EQ(g_counts, (std::map<std::string, Counts>{{"Parent", {3, 2}}, {"Child", {2, 2}}, {"Grandchild", {2, 2}}}));
}

TEST(KernelActivation, ReparentingUnderAnInactiveObjectDeactivates) {
  Tree t;
  GameObject& other = t.game->scene().createObject("Other");
  other.setActive(false);
  t.grandchild->setParent(&other);
  EXPECT_FALSE(t.grandchild->activeInHierarchy());
  // The move alone brings the off moment, {1, 0} to {1, 1}. Grandchild was never switched off
  // itself, so turning Other on is enough to reach {2, 1}.
  EXPECT_EQ(g_counts["Grandchild"], (Counts{1, 1}));
  other.setActive(true);
  EXPECT_EQ(g_counts["Grandchild"], (Counts{2, 1}));
}

}  // namespace
}  // namespace eg
