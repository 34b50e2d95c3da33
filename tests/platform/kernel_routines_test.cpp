// Timed routines against the time scale, stopping, the end of their object, and nesting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel_test_game.h"
#include "platform/behaviour.h"
#include "platform/loop.h"
#include "platform/routine_scheduler.h"

namespace eg {
namespace {

// Counts the routine frames that are still alive, so a test sees when one is torn down.
int g_alive = 0;
struct Alive {
  Alive() { ++g_alive; }
  ~Alive() { --g_alive; }
};

class KernelRoutines : public Behaviour {
 public:
  int ticks = 0, otherTicks = 0;
  bool fired = false;
  std::vector<std::string> steps;

  Routine Ticker(int* counter) {
    Alive guard;
    for (;;) {
      co_await nextFrame();
      ++*counter;
    }
  }
  Routine After(double s) {
    Alive guard;
    co_await seconds(s);
    fired = true;
  }
  Routine Inner() {
    steps.push_back("inner begins");
    co_await nextFrame();
    steps.push_back("inner after a frame");
    co_await seconds(0.05);
    steps.push_back("inner ends");
  }
  Routine Outer() {
    steps.push_back("outer begins");
    co_await Inner();
    steps.push_back("outer goes on");
    co_await nextFrame();
    steps.push_back("outer ends");
  }
};

struct RoutineGame {
  test::KernelGame game;
  KernelRoutines* r = nullptr;
  GameObject* obj = nullptr;
  RoutineGame() {
    g_alive = 0;
    game->registry().add<KernelRoutines>("KernelRoutines");
    Scene& s = game->emptyScene();
    obj = &s.createObject("Runner");
    r = static_cast<KernelRoutines*>(obj->addComponent("KernelRoutines"));
    game->frame();
  }
};

TEST(KernelRoutines, SecondsAreFrozenAtTimeScaleZeroButFramesAreNot) {
  RoutineGame t;
  t.r->start("Wait", t.r->After(0.1));
  t.r->start("Tick", t.r->Ticker(&t.r->ticks));
  t.game->time().setTimeScale(0);
  t.game->frames(30);
  EXPECT_FALSE(t.r->fired);
  EXPECT_EQ(t.r->ticks, 30);

  t.game->time().setTimeScale(1);
  t.game->frames(5);   // 5/60 s of the 0.1 s
  EXPECT_FALSE(t.r->fired);
  t.game->frame();
  EXPECT_TRUE(t.r->fired);
  EXPECT_FALSE(t.r->isRunning("Wait"));
  EXPECT_TRUE(t.r->isRunning("Tick"));
}

TEST(KernelRoutines, StopByNameEndsOnlyThatRoutine) {
  RoutineGame t;
  t.r->start("A", t.r->Ticker(&t.r->ticks));
  t.r->start("B", t.r->Ticker(&t.r->otherTicks));
  t.game->frames(2);
  t.r->stop("A");
  EXPECT_EQ(g_alive, 1);
  t.game->frames(3);
  EXPECT_EQ(t.r->ticks, 2);
  EXPECT_EQ(t.r->otherTicks, 5);
  EXPECT_FALSE(t.r->isRunning("A"));
  EXPECT_TRUE(t.r->isRunning("B"));
}

TEST(KernelRoutines, DeactivationAndDestructionEndThem) {
  RoutineGame t;
  t.r->start("A", t.r->Ticker(&t.r->ticks));
  t.r->start("W", t.r->After(10));
  t.game->frames(2);
  ASSERT_EQ(g_alive, 2);

  t.obj->setActive(false);
  EXPECT_EQ(g_alive, 0);
  EXPECT_FALSE(t.r->isRunning("A"));
  t.obj->setActive(true);   // reactivation does not bring them back
  t.game->frames(2);
  EXPECT_EQ(t.r->ticks, 2);

  t.r->start("A", t.r->Ticker(&t.r->ticks));
  t.game->frame();
  EXPECT_EQ(g_alive, 1);
  t.game->scene().destroy(*t.obj);
  EXPECT_EQ(g_alive, 1);   // until the end of the frame
  t.game->frame();
  EXPECT_EQ(g_alive, 0);
  EXPECT_EQ(t.game->scene().findIncludingInactive("Runner"), nullptr);
}

TEST(KernelRoutines, NestedRoutineRunsInPlaceOfItsCaller) {
  RoutineGame t;
  t.r->start("Outer", t.r->Outer());
  EXPECT_EQ(t.r->steps, (std::vector<std::string>{"outer begins", "inner begins"}));
  t.game->frame();
  EXPECT_EQ(t.r->steps.back(), "inner after a frame");
  t.game->time().setTimeScale(0);   // the inner wait is in scaled time
  t.game->frames(10);
  EXPECT_EQ(t.r->steps.size(), 3u);
  t.game->time().setTimeScale(1);
  t.game->frames(3);   // 0.05 s
  EXPECT_EQ(t.r->steps.back(), "outer goes on");
  EXPECT_TRUE(t.r->isRunning("Outer"));
  t.game->frame();
  EXPECT_EQ(t.r->steps,
            (std::vector<std::string>{"outer begins", "inner begins", "inner after a frame", "inner ends",
                                      "outer goes on", "outer ends"}));
  EXPECT_FALSE(t.r->isRunning("Outer"));
}

}  // namespace
}  // namespace eg
