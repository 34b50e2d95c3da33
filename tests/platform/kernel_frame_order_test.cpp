// The order of the moments inside a frame, which every behaviour may rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel_test_game.h"
#include "platform/scene/behaviour.h"
#include "platform/services/loop.h"

namespace eg {
namespace {

std::vector<std::string> g_log;

void note(Game& g, const std::string& what) { g_log.push_back(std::to_string(g.time().frameCount()) + " " + what); }

class KernelLogger : public Behaviour {
 public:
  void onCreate() override { note(game(), "create"); }
  void onActivate() override { note(game(), "activate"); }
  void onDeactivate() override { note(game(), "deactivate"); }
  void onDestroy() override { note(game(), "destroy"); }
  void onFirstFrame() override {
    note(game(), "first");
    start("Tick", Tick());
  }
  void everyPhysicsStep() override { note(game(), "physics"); }
  void everyFrame() override { note(game(), "every"); }

 private:
  Routine Tick() {
    for (;;) {
      co_await nextFrame();
      note(game(), "routine");
    }
  }
};

// Asks for the destruction of its target in one frame, after the target's everyFrame.
class KernelDestroyer : public Behaviour {
 public:
  GameObject* target = nullptr;
  int atFrame = 0;
  void describe(Fields& f) override { f("target", target)("atFrame", atFrame); }
  void everyFrame() override {
    if (int(game().time().frameCount()) != atFrame) return;
    note(game(), "destroy asked");
    scene().destroy(*target);
    note(game(), scene().find("Logger") ? "still found" : "gone");
  }
};

TEST(KernelFrameOrder, MomentsRunInTheDocumentedOrder) {
  g_log.clear();
  test::KernelGame game;
  game->registry().add<KernelLogger>("KernelLogger");
  game->registry().add<KernelDestroyer>("KernelDestroyer");
  ASSERT_TRUE(game->loadScene("kernel_frame_order"));
  game->frames(4);

  // 1/60 s frames with a 0.02 s physics step: no step in frame 1, one in frames 2 and 3.
  const std::vector<std::string> expected = {
      "0 create", "0 activate",
      "1 first", "1 every",
      "2 physics", "2 every", "2 routine",
      "3 physics", "3 every", "3 destroy asked", "3 still found", "3 routine", "3 deactivate", "3 destroy",
  };
  EXPECT_EQ(g_log, expected);
  EXPECT_EQ(game->scene().findIncludingInactive("Logger"), nullptr);
}

}  // namespace
}  // namespace eg
