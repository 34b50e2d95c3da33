// Destruction is deferred to the end of the frame; a delay counts scaled time.
#include <gtest/gtest.h>

#include "kernel_test_game.h"
#include "platform/scene/behaviour.h"
#include "platform/services/loop.h"

namespace eg {
namespace {

// Checks when a destroyed object really leaves the scene, first with a request made inside a
// frame, then with a delay. KernelKiller asks for the removal in its everyFrame, KernelWitness
// looks for the same object afterwards, and KernelCounted tallies onDestroy in a static counter
// that the test must zero first. The delay test needs no behaviours: it steps frames at different
// time scales and looks the object up by name in between.
class KernelKiller : public Behaviour {
 public:
  GameObject* victim = nullptr;
  bool foundAfterAsking = false;
  void everyFrame() override {
    if (!victim) return;
    scene().destroy(*victim);
    foundAfterAsking = scene().find("Victim") == victim && victim->isDestroying();
    // One request only: the object is removed when this frame ends, and a kept pointer would
    // dangle in the next one.
    victim = nullptr;
  }
};

// Created after the killer, so it runs later in the same frame.
class KernelWitness : public Behaviour {
 public:
  bool sawVictim = false;
  void everyFrame() override { sawVictim = scene().find("Victim") != nullptr; }
};

class KernelCounted : public Behaviour {
 public:
  static inline int destroyed = 0;
  void onDestroy() override { ++destroyed; }
};

TEST(KernelDestroy, ObjectStaysFindableUntilTheEndOfTheFrame) {
  test::KernelGame game;
  game->registry().add<KernelKiller>("KernelKiller");
  game->registry().add<KernelWitness>("KernelWitness");
  game->registry().add<KernelCounted>("KernelCounted");
  KernelCounted::destroyed = 0;
  Scene& s = game->emptyScene();
  GameObject& victim = s.createObject("Victim");
  victim.addComponent("KernelCounted");
  GameObject& child = s.createObject("Child", &victim);
  child.addComponent("KernelCounted");
  auto* killer = static_cast<KernelKiller*>(s.createObject("Killer").addComponent("KernelKiller"));
  auto* witness = static_cast<KernelWitness*>(s.createObject("Witness").addComponent("KernelWitness"));
  game->frame();
  killer->victim = &victim;
  game->frame();
  EXPECT_TRUE(killer->foundAfterAsking);
  EXPECT_TRUE(witness->sawVictim);
  EXPECT_EQ(KernelCounted::destroyed, 2);   // the child goes with its parent
  EXPECT_EQ(s.find("Victim"), nullptr);
  EXPECT_EQ(s.findIncludingInactive("Child"), nullptr);
  game->frame();
  // The witness ran before the removal in the previous frame, so its flag turns false only after
  // it has looked once more.
  EXPECT_FALSE(witness->sawVictim);
}

TEST(KernelDestroy, DelayCountsScaledTime) {
  test::KernelGame game;
  Scene& s = game->emptyScene();
  GameObject& o = s.createObject("Later");
  s.destroy(o, 0.5f);
  EXPECT_FALSE(o.isDestroying());
  game->frames(20);   // a third of a second
  EXPECT_EQ(s.find("Later"), &o);
  game->time().setTimeScale(0);
  game->frames(120);
  EXPECT_EQ(s.find("Later"), &o);
  game->time().setTimeScale(1);
  game->frames(9);    // 29 frames: still under 0.5 s
  EXPECT_EQ(s.find("Later"), &o);
  // The 120 frozen frames add nothing, so this makes 20 + 9 + 2 = 31 frames of 1/60 s, about 0.517
  // s. Exactly 30 frames would sit on the 0.5 s edge, where rounding could decide.
  game->frames(2);
  EXPECT_EQ(s.find("Later"), nullptr);
}

}  // namespace
}  // namespace eg
