// Timed routines against the time scale, stopping, the end of their object, and nesting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel_test_game.h"
#include "platform/scene/behaviour.h"
#include "platform/services/loop.h"
#include "platform/scene/routine_scheduler.h"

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

// Writes "routine@object" into a shared log each frame; may stop itself or another runner.
class LoggingRunner : public Behaviour {
 public:
  static inline std::vector<std::string>* log = nullptr;
  Routine Tick(std::string what, LoggingRunner* stopOther = nullptr, bool stopSelf = false) {
    for (;;) {
      co_await nextFrame();
      log->push_back(what + "@" + object().name());
      if (stopOther) stopOther->stopAll();
      stopOther = nullptr;   // once
      if (stopSelf) stop(what);
    }
  }
};

// Many runners switched off at once, one stopping itself and one stopping another while they
// are resumed: the rest go on in the order they were started, and each owner's isRunning tells
// only of its own routines.
TEST(KernelRoutines, ATimedWaitKeepsItsTimeWhenAnOlderRoutineGoes) {
  RoutineGame g;
  g.r->start("T", g.r->Ticker(&g.r->ticks));
  g.r->start("A", g.r->After(0.5));
  g.game->frames(3);
  g.r->stop("T");   // the waiting one moves up in the scheduler's lists
  g.game->frames(3);
  EXPECT_FALSE(g.r->fired) << "woken by the gone routine's wait";
  g.game->frames(30);
  EXPECT_TRUE(g.r->fired);
}

TEST(KernelRoutines, StoppingManyKeepsTheOthersInStartOrder) {
  test::KernelGame game;
  game->registry().add<LoggingRunner>("LoggingRunner");
  std::vector<std::string> log;
  LoggingRunner::log = &log;
  Scene& s = game->emptyScene();
  GameObject& crowd = s.createObject("Crowd");
  std::vector<LoggingRunner*> r;
  for (const char* name : {"r0", "r1", "r2", "r3", "r4"}) {
    GameObject& o = s.createObject(name, name == std::string("r1") || name == std::string("r3") ? &crowd : nullptr);
    r.push_back(static_cast<LoggingRunner*>(o.addComponent("LoggingRunner")));
  }
  game->frame();
  // Interleaved: the same routine name on several owners, two routines on one owner.
  for (int i = 0; i < 5; ++i) r[size_t(i)]->start("A", r[size_t(i)]->Tick("A"));
  r[0]->start("B", r[0]->Tick("B"));
  r[2]->start("B", r[2]->Tick("B", nullptr, true));
  r[4]->start("B", r[4]->Tick("B", r[0]));
  auto frame = [&] {
    log.clear();
    game->frame();
    return log;
  };
  EXPECT_EQ(frame(), (std::vector<std::string>{"A@r0", "A@r1", "A@r2", "A@r3", "A@r4", "B@r0", "B@r2", "B@r4"}));
  // r4 stopped all of r0's routines while resumed, r2's "B" stopped itself.
  EXPECT_FALSE(r[0]->isRunning("A"));
  EXPECT_FALSE(r[2]->isRunning("B"));
  EXPECT_TRUE(r[2]->isRunning("A"));
  EXPECT_TRUE(r[4]->isRunning("B"));
  crowd.setActive(false);   // r1 and r3 at once
  EXPECT_FALSE(r[1]->isRunning("A"));
  EXPECT_FALSE(r[3]->isRunning("A"));
  EXPECT_EQ(frame(), (std::vector<std::string>{"A@r2", "A@r4", "B@r4"}));
  r[4]->stop("A");
  r[0]->start("C", r[0]->Tick("C"));   // new ones go after the older ones
  r[2]->start("B", r[2]->Tick("B"));
  EXPECT_EQ(frame(), (std::vector<std::string>{"A@r2", "B@r4", "C@r0", "B@r2"}));
  EXPECT_TRUE(r[4]->isRunning("B"));
  EXPECT_FALSE(r[4]->isRunning("A"));
  LoggingRunner::log = nullptr;
}

}  // namespace
}  // namespace eg
